// The soldier's behaviour. States: idle or patrol until he notices the
// player (sight within his field of view, gunfire within hearing, or a
// hit); then he closes in, shoots in bursts once his reaction delay has
// passed, and after being hit looks for cover behind the nearest obstacle,
// waits there a moment and comes out again.
#include <algorithm>
#include <cmath>

#include "platform/shooter.h"
#include "shooter/random.h"

namespace shooter {

namespace {
// The order carries meaning: values below kAlert are the calm states and the rest mean he knows of
// the player, which the code tests with < and >=. A new calm state must therefore come before
// kAlert.
enum State { kIdle = 0, kPatrol = 1, kAlert = 2, kCover = 3, kAttack = 4 };
constexpr float kSightInterval = 0.25f;  // seconds between line-of-sight checks
constexpr float kForgetAfter = 6;        // seconds without seeing the player

eng::Vec3 Flat(eng::Vec3 v) {
  return {v.x, 0, v.z};
}

// What blocks a soldier's view and fire: the level, not people (other
// soldiers and the player are characters and never block sight).
int SightLayers() {
  // Built once, on the first call, since looking layers up by name on each sight check would be
  // wasted work. Each 1 << n term is the bit of one layer, and ~ removes it from the default set.
  static const int mask = eng::physics::kDefaultRaycastLayers &
                          ~(1 << eng::LayerFromName("Enemy")) &
                          ~(1 << eng::LayerFromName("Player"));
  return mask;
}
}  // namespace

ShooterPlayer* ShooterEnemyAI::ThePlayer() {
  // The player lives as long as the scene, like the soldier; look again
  // only while there is none.
  if (!player_ && eng::time::Time() >= nextPlayerLookup_) {
    // Set before the search, so a scene without a player costs one lookup per half second for each
    // soldier, not one per step.
    nextPlayerLookup_ = eng::time::Time() + 0.5;
    eng::GameObject* o = eng::FindWithTag("Player");
    player_ = o ? o->GetComponent<ShooterPlayer>() : nullptr;
  }
  return player_;
}

void ShooterEnemyAI::Start() {
  enemy_ = GetComponent<ShooterEnemy>();
  controller_ = GetComponent<eng::CharacterController>();
  yaw_ = transform().eulerAngles().y;
  state = patrolPoints.empty() ? kIdle : kPatrol;
  // Spread the sight checks of many soldiers over the steps.
  nextSightCheck_ = eng::time::Time() + Random01() * kSightInterval;
}

// Tells the soldier about the player without his seeing him, after a hit or gunfire. The reaction
// delay starts only on the change from calm to alerted, so repeated hits do not restart it.
void ShooterEnemyAI::Alert() {
  ShooterPlayer* p = ThePlayer();
  if (!p || p->dead) return;
  double now = eng::time::Time();
  if (state < kAlert) {
    state = kAlert;
    noticedAt_ = now;
  }
  lastSeen_ = p->transform().position();
  // Counts as a sighting one second old, which leaves about 5 of the 6 seconds in kForgetAfter for
  // the search. The max keeps a fresher real sighting.
  lastSeenAt_ = std::max(lastSeenAt_, now - 1.0);
}

void ShooterEnemyAI::NoiseAt(eng::Vec3 where) {
  for (ShooterEnemy* e : ShooterEnemy::All()) {
    auto* ai = e->ai();
    // Soldiers already alerted are passed over, so gunfire does not refresh their last known
    // position of the player.
    if (!ai || !ai->isActiveAndEnabled() || ai->state >= kAlert) continue;
    if (glm::distance(e->transform().position(), where) <= ai->hearingRange) ai->Alert();
  }
}

void ShooterEnemyAI::FaceTowards(eng::Vec3 point, float dt) {
  eng::Vec3 d = Flat(point - transform().position());
  // A point straight above, below or on the soldier gives no direction to turn to.
  if (glm::length(d) < 1e-3f) return;
  // The arctangent is worked out again only when the direction has changed. With x before z, +z is
  // 0 degrees and +x is 90.
  if (d != facing_) {
    facing_ = d;
    facingYaw_ = glm::degrees(std::atan2(d.x, d.z));
  }
  float delta = eng::DeltaAngle(yaw_, facingYaw_);
  // Limits the turn to turnSpeed degrees per second: at 180 and a step of 0.02 s he turns at most
  // 3.6 degrees, and the clamp stops him from swinging past the goal.
  float step = turnSpeed * dt;
  yaw_ += std::clamp(delta, -step, step);
  // Facing that way already, and nothing else turned him since: the same
  // rotation again would only cost its sines.
  if (yaw_ == turnedYaw_ && transform().rotation() == turnedRotation_) return;
  transform().SetEulerAngles({0, yaw_, 0});
  turnedYaw_ = yaw_;
  turnedRotation_ = transform().rotation();
}

// Casts eight rays around the soldier and tests up to two spots behind each obstacle struck; the
// hidden spot nearest to him wins. spot is written only when the result is true, so a failed
// search leaves the caller's value alone.
bool ShooterEnemyAI::FindCover(eng::Vec3 threat, eng::Vec3& spot) const {
  eng::Vec3 me = transform().position();
  const eng::Vec3 chest{0, 1.0f, 0};
  const eng::Vec3 threatEye = threat + eng::Vec3(0, 1.5f, 0);
  float best = 1e9f;
  bool found = false;
  auto consider = [&](eng::Vec3 candidate) {
    // Candidates come from a ray at chest height or from an object's centre, so they are brought
    // back to the height the soldier stands at.
    candidate.y = me.y;
    if (glm::distance(Flat(candidate), Flat(threat)) < 3) return;
    // Not inside anything, and the threat cannot see the chest from there.
    for (eng::GameObject* o : eng::physics::OverlapSphere(candidate + chest, 0.3f, SightLayers()))
      if (o != gameObject()) return;
    if (eng::physics::LineOfSight(candidate + chest, threatEye, SightLayers())) return;
    float cost = glm::distance(candidate, me);
    if (cost < best) {
      best = cost;
      spot = candidate;
      found = true;
    }
  };
  for (int i = 0; i < 8; ++i) {
    // An eighth of a full turn per ray: i = 2 gives about 90 degrees, so the direction is close to
    // (1, 0, 0).
    float a = float(i) * 0.785398f;
    eng::Vec3 dir{std::sin(a), 0, std::cos(a)};
    auto hit = eng::physics::Raycast({me + chest, dir}, coverSearchRadius, SightLayers());
    if (!hit || !hit->gameObject || hit->gameObject->GetComponent<eng::CharacterController>())
      continue;
    // Behind the obstacle as the threat sees it: past the struck face, and
    // past the obstacle's middle for small things like crates.
    eng::Vec3 away = Flat(hit->point - threat);
    if (glm::length(away) < 1e-3f) continue;
    away = glm::normalize(away);
    consider(hit->point + away * 1.0f);
    eng::Vec3 centre = hit->gameObject->transform().position();
    float reach = glm::length(Flat(hit->point - centre));
    // reach is the flat distance from the struck point to the object's centre. With a crate whose
    // centre is 10 from the threat and a reach of 0.5, the spot lies 10 + 0.5 + 0.9 = 11.4 from
    // the threat, on the far side.
    if (reach < 4) {
      eng::Vec3 fromThreat = Flat(centre - threat);
      if (glm::length(fromThreat) > 1e-3f)
        consider(centre + glm::normalize(fromThreat) * (reach + 0.9f));
    }
  }
  return found;
}

// Whether the player is hit is decided by a clear line and a roll of the dice, not by a flying
// bullet. The ray at the end only finds where a miss leaves its mark.
void ShooterEnemyAI::FireShot() {
  ShooterPlayer* p = ThePlayer();
  if (!p) return;
  eng::Vec3 eye = transform().position() + eng::Vec3(0, eyeHeight, 0);
  eng::Vec3 target = p->aimPoint();
  PlayGated(fireSnd, eye);
  flash_ = 0.06f;
  if (muzzleFlash) muzzleFlash->SetActive(true);
  float dist = glm::distance(eye, target);
  auto* walker = p->GetComponent<ShooterWalker>();
  bool moving = walker && glm::length(walker->velocity()) > 1;
  // Full accuracy up to half of attackRange, then falling to a floor of 0.2. With accuracy 0.5,
  // range 20 and a moving player at 20, it is 0.5 * 0.6 * 0.7 = 0.21.
  float chance = accuracy * (moving ? 0.6f : 1.f) *
                 std::clamp(1.3f - dist / std::max(attackRange, 1.f) * 0.6f, 0.2f, 1.f);
  bool clear = eng::physics::LineOfSight(eye, target, SightLayers());
  // The dice are rolled only when the line is clear. Swapping the two tests would use up an extra
  // number on blocked shots and change every later roll of a seeded run.
  if (clear && Random01() < chance) {
    p->ApplyDamageFrom(damage, eye);
    return;
  }
  // A miss still lands somewhere near the player.
  eng::Vec3 dir = glm::normalize(
      target - eye +
      eng::Vec3(RandomRange(-0.8f, 0.8f), RandomRange(-0.5f, 0.7f), RandomRange(-0.8f, 0.8f)));
  if (auto hit = eng::physics::Raycast({eye, dir}, dist + 10))
    if (!hit->gameObject || !hit->gameObject->GetComponent<ShooterPlayer>())
      fx::Impact(hit->point, hit->normal, false);
}

// One step of behaviour: refresh the sight, let the state choose a velocity, then hand it to the
// controller. Sight comes first so that the state acts on it in the same step; between checks
// seesPlayer keeps its last value.
void ShooterEnemyAI::Think(float dt) {
  ShooterPlayer* p = ThePlayer();
  double now = eng::time::Time();
  eng::Vec3 me = transform().position();
  // Starts from standing still, so a state that asks for no movement stops him.
  eng::Vec3 wish{0.f};
  aiming = false;

  // Without a living player he drops back to a calm state, so the alert, attack and cover cases
  // below can rely on playerPos being real.
  if (!p || p->dead) {
    state = patrolPoints.empty() ? kIdle : kPatrol;
    seesPlayer = false;
  }

  eng::Vec3 playerPos = p ? p->transform().position() : me;
  float dist = glm::distance(Flat(playerPos), Flat(me));

  if (p && !p->dead && now >= nextSightCheck_) {
    nextSightCheck_ = now + kSightInterval;
    bool inRange = dist <= sightRange;
    // Once alerted he notices the player in any direction; the field of view counts only while he
    // is calm.
    bool inView = state >= kAlert;
    if (inRange && !inView) {
      eng::Vec3 to = Flat(playerPos - me);
      float len = glm::length(to);
      // Within 2 units he notices the player even from behind, and that test also keeps a zero
      // length out of the division. For a field of view of 120 the dot product must reach cos 60 =
      // 0.5.
      inView = len < 2 || glm::dot(to / len, Flat(transform().forward())) >=
                              std::cos(glm::radians(fieldOfView * 0.5f));
    }
    seesPlayer =
        inRange && inView &&
        eng::physics::LineOfSight(me + eng::Vec3(0, eyeHeight, 0), p->aimPoint(), SightLayers());
    if (seesPlayer) {
      if (state < kAlert) {
        state = kAlert;
        noticedAt_ = now;
      }
      lastSeen_ = playerPos;
      lastSeenAt_ = now;
    }
  }

  switch (state) {
    case kIdle:
      break;
    case kPatrol: {
      eng::GameObject* point = patrolPoints[size_t(patrolIndex_) % patrolPoints.size()];
      if (!point) break;
      eng::Vec3 to = Flat(point->transform().position() - me);
      if (glm::length(to) < 0.6f) {
        patrolIndex_ = (patrolIndex_ + 1) % int(patrolPoints.size());
      } else {
        wish = glm::normalize(to) * walkSpeed;
        FaceTowards(point->transform().position(), dt);
      }
      break;
    }
    case kAlert: {
      if (now - lastSeenAt_ > kForgetAfter) {
        state = patrolPoints.empty() ? kIdle : kPatrol;
        break;
      }
      // noticedAt_ is not renewed while he stays alerted, so returning here from an attack costs
      // no second reaction delay.
      if (seesPlayer && dist <= attackRange && now >= noticedAt_ + reactionDelay) {
        state = kAttack;
        shotsLeft_ = burst;
        break;
      }
      eng::Vec3 to = Flat(lastSeen_ - me);
      // In sight of the player he stops at closeRange; out of sight he runs on to the last known
      // place and waits there until he forgets.
      if (glm::length(to) > closeRange || !seesPlayer) {
        if (glm::length(to) > 0.8f) wish = glm::normalize(to) * runSpeed;
      }
      FaceTowards(
          seesPlayer ? playerPos : me + (glm::length(to) > 0.1f ? to : Flat(transform().forward())),
          dt);
      break;
    }
    case kAttack: {
      aiming = true;
      FaceTowards(playerPos, dt);
      // A second of grace, so a short loss of sight does not break off the attack. Shots fired
      // meanwhile with no clear line count as misses.
      if (!seesPlayer && now - lastSeenAt_ > 1.0) {
        state = kAlert;
        break;
      }
      // After a hit, get behind something if there is anything nearby.
      if (enemy_ && now - enemy_->lastHitTime() < 0.3 && now >= nextCoverSearch_) {
        // Set before the search, so a failed one also waits 3 seconds before the rays are cast
        // again.
        nextCoverSearch_ = now + 3;
        if (FindCover(playerPos, coverSpot_)) {
          haveCover_ = true;
          state = kCover;
          coverUntil_ = now + RandomRange(1.5f, 3.0f);
          break;
        }
      }
      // Leaves the attack further out than it began: with attackRange 20 he starts at 20 and gives
      // up above 23, which stops him flickering between the states at the border.
      if (dist > attackRange * 1.15f) {
        state = kAlert;
        break;
      }
      // Backs away when crowded. The tiny x offset keeps normalize from getting a zero vector when
      // both stand on the same spot.
      if (dist < closeRange * 0.5f)
        wish = glm::normalize(Flat(me - playerPos) + eng::Vec3(1e-4f, 0, 0)) * walkSpeed;
      if (now >= nextShotAt_) {
        if (shotsLeft_ <= 0) shotsLeft_ = burst;
        FireShot();
        --shotsLeft_;
        // With burst 3, the first two shots are followed by fireInterval and the third by
        // burstPause, varied by up to 30 percent either way. The count is refilled at the next
        // shot.
        nextShotAt_ = now + (shotsLeft_ > 0 ? fireInterval : burstPause * RandomRange(0.7f, 1.3f));
      }
      break;
    }
    case kCover: {
      eng::Vec3 to = Flat(coverSpot_ - me);
      if (glm::length(to) > 0.4f) {
        wish = glm::normalize(to) * runSpeed;
        FaceTowards(coverSpot_, dt);
        // Keeps the deadline at least half a second ahead while he is still running, so the wait
        // cannot end before he gets there.
        coverUntil_ = std::max(coverUntil_, now + 0.5);
      } else {
        FaceTowards(playerPos, dt);
      }
      if (now >= coverUntil_) {
        state = kAttack;
        haveCover_ = false;
        nextShotAt_ = now + reactionDelay;
      }
      break;
    }
  }
  moveSpeed = glm::length(wish);
  if (controller_) controller_->SetMoveVelocity(wish);
}

void ShooterEnemyAI::FixedUpdate() {
  if (enemy_ && enemy_->dead) return;
  Think(eng::time::DeltaTime());
}

void ShooterEnemyAI::Update() {
  if (flash_ > 0) {
    flash_ -= eng::time::DeltaTime();
    if (flash_ <= 0 && muzzleFlash) muzzleFlash->SetActive(false);
  }
}

void ShooterEnemyAI::Describe(eng::TypeBuilder<ShooterEnemyAI>& t) {
  t.Field("patrolPoints", &ShooterEnemyAI::patrolPoints)
      .Field("walkSpeed", &ShooterEnemyAI::walkSpeed)
      .Field("runSpeed", &ShooterEnemyAI::runSpeed)
      .Field("sightRange", &ShooterEnemyAI::sightRange)
      .Field("fieldOfView", &ShooterEnemyAI::fieldOfView)
      .Field("hearingRange", &ShooterEnemyAI::hearingRange)
      .Field("attackRange", &ShooterEnemyAI::attackRange)
      .Field("closeRange", &ShooterEnemyAI::closeRange)
      .Field("reactionDelay", &ShooterEnemyAI::reactionDelay)
      .Field("fireInterval", &ShooterEnemyAI::fireInterval)
      .Field("burst", &ShooterEnemyAI::burst)
      .Field("burstPause", &ShooterEnemyAI::burstPause)
      .Field("accuracy", &ShooterEnemyAI::accuracy)
      .Field("damage", &ShooterEnemyAI::damage)
      .Field("coverSearchRadius", &ShooterEnemyAI::coverSearchRadius)
      .Field("turnSpeed", &ShooterEnemyAI::turnSpeed)
      .Field("eyeHeight", &ShooterEnemyAI::eyeHeight)
      .Field("fireSnd", &ShooterEnemyAI::fireSnd)
      .Field("muzzleFlash", &ShooterEnemyAI::muzzleFlash)
      .Field("state", &ShooterEnemyAI::state)
      .Field("seesPlayer", &ShooterEnemyAI::seesPlayer)
      .Method("Alert", &ShooterEnemyAI::Alert);
}
SF_COMPONENT(ShooterEnemyAI);

}  // namespace shooter
