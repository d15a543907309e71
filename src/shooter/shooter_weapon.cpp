// One weapon: trigger, magazine and reserve, reloads, shots along the view
// with spread and pellets, casings, flash and recoil of the model.
#include <algorithm>
#include <cmath>

#include "platform/shooter.h"
#include "shooter/random.h"

namespace shooter {

namespace {
constexpr float kFlashSeconds = 0.05f;
constexpr float kHearing = 1;  // gunfire alerts enemies within their hearing range

// Turns a direction by a random angle of at most the given degrees, which is the half-angle of the
// cone. At 5 degrees the tangent is about 0.087, so a shot lands at most 0.87 off after 10 units.
eng::Vec3 Jitter(eng::Vec3 dir, float degrees) {
  if (degrees <= 0) return dir;
  // A nearly vertical direction has almost no cross product with the y axis, and normalizing that
  // would be unstable, so the x axis takes over there.
  eng::Vec3 up = std::abs(dir.y) < 0.99f ? eng::Vec3(0, 1, 0) : eng::Vec3(1, 0, 0);
  eng::Vec3 a = glm::normalize(glm::cross(dir, up));
  eng::Vec3 b = glm::cross(a, dir);
  // Uniform over the cone's disc, so a wider spread thins out evenly.
  float r = std::tan(glm::radians(degrees)) * std::sqrt(Random01());
  float phi = RandomRange(0, 6.2831853f);
  return glm::normalize(dir + a * (r * std::cos(phi)) + b * (r * std::sin(phi)));
}
}  // namespace

void ShooterWeapon::OnEnable() {
  set_ = gameObject()->GetComponentInParent<ShooterWeaponSet>();
  // An enabled weapon starts without a reload, whatever it was doing when it was put away.
  reloading = false;
  triggerWasHeld_ = true;  // a trigger held through the switch does not fire at once
  kick_ = 0;
  // The rest position is taken once only. On later enables the model may still be lowered or
  // kicked back, and taking that as rest would make it drift.
  if (model && !haveRest_) {
    modelRest_ = model->transform().localPosition();
    haveRest_ = true;
  }
  if (muzzleFlash) muzzleFlash->SetActive(false);
  // The set raises switching before it activates the weapon, which is why the flag can be tested
  // here. The first two seconds of a level stay silent, so the opening draw makes no sound.
  if (!unarmed && set_ && set_->switching && eng::time::TimeSinceLevelLoad() > 2)
    PlayGated(readySnd, transform().position());
}

// Dropping a reload costs nothing, since rounds move from ammo to bulletsLeft only in
// FinishReload.
void ShooterWeapon::OnDisable() {
  reloading = false;
  shotFlash_ = 0;
  if (muzzleFlash) muzzleFlash->SetActive(false);
}

// Returns true only if a shot was fired. The order of the tests matters: a blocked weapon clicks
// before its reload or magazine is looked at, and the fire delay comes last and refuses silently.
bool ShooterWeapon::PullTrigger() {
  if (unarmed) return false;
  eng::Vec3 here = transform().position();
  if (!canShoot || (set_ && set_->switching)) {
    PlayGated(emptySnd, here);
    return false;
  }
  if (reloading) {
    // A round-by-round reload can be broken off to shoot what is loaded.
    if (!(roundByRound && bulletsLeft > 0)) return false;
    // Rounds already put in stay loaded, and control goes on to the shot below.
    CancelReload();
  }
  if (bulletsLeft <= 0) {
    PlayGated(emptySnd, here);
    // Pulling the trigger on an empty magazine also starts the reload when there is reserve.
    if (ammo > 0) Reload();
    return false;
  }
  if (eng::time::Time() < nextShotAt_) return false;
  Shoot();
  return true;
}

// Expects the tests of PullTrigger to have passed; it takes a round without checking bulletsLeft
// itself.
void ShooterWeapon::Shoot() {
  --bulletsLeft;
  // fireRate is a delay between shots: 0.1 allows at most ten per unit of time. FixedUpdate pulls
  // the trigger, so the real gap is rounded up to whole steps.
  nextShotAt_ = eng::time::Time() + fireRate;
  eng::Vec3 here = transform().position();
  PlayGated(fireSnd, here);
  shotFlash_ = kFlashSeconds;
  kick_ = 1;
  if (muzzleFlash) muzzleFlash->SetActive(true);

  eng::Vec3 origin = here, dir = transform().forward();
  // Shots leave from the camera rather than the gun, so they go where the view points. Without a
  // main camera the weapon's own position and direction serve.
  if (eng::Camera* cam = eng::Camera::Main()) {
    origin = cam->transform().position();
    dir = cam->transform().forward();
  }
  ShooterPlayer* player = set_ ? set_->player : nullptr;
  float cone = player && player->zoomed ? aimSpread : spread;
  int enemyHits = 0;
  // A pellet count of zero or less still fires one ray.
  for (int i = 0; i < std::max(1, pellets); ++i) {
    eng::Vec3 d = Jitter(dir, cone);
    auto hit = eng::physics::Raycast({origin, d}, range);
    if (!hit) continue;
    ShooterEnemy* enemy =
        hit->gameObject ? hit->gameObject->GetComponentInParent<ShooterEnemy>() : nullptr;
    // Counts pellets, not enemies: three pellets in one living enemy add three. A dead enemy takes
    // no damage but still gets the enemy kind of impact below.
    if (enemy && !enemy->dead) {
      enemy->ApplyDamageAt(damage, origin, hit->point);
      ++enemyHits;
    }
    fx::Impact(hit->point, hit->normal, enemy != nullptr);
  }
  // Called once per shot, also when enemyHits is zero.
  if (const auto& fired = GetHooks().shotFired) fired(*this, enemyHits);
  ShooterEnemyAI::NoiseAt(origin);
  if (ejectCasings) EjectCasing();
}

void ShooterWeapon::EjectCasing() {
  eng::Vec3 at = (model ? model->transform() : transform()).position();
  const eng::Transform& t = transform();
  eng::GameObject* c = eng::CreateObject("Casing");
  c->transform().SetPosition(at + t.right() * 0.08f);
  c->transform().SetRotation(t.rotation());
  auto* mesh = c->AddComponent<eng::MeshRenderer>();
  mesh->mesh = "cylinder";
  // Weapons with several pellets throw a larger red case, the others a small brass-coloured one.
  mesh->size = pellets > 1 ? eng::Vec3(0.025f, 0.06f, 0.025f) : eng::Vec3(0.012f, 0.03f, 0.012f);
  mesh->color = pellets > 1 ? eng::Rgba{0.75f, 0.1f, 0.08f, 1} : eng::Rgba{0.85f, 0.65f, 0.2f, 1};
  auto* d = c->AddComponent<ShooterDebris>();
  // Thrown to the right and up, with a little random drift forward or back so that the cases do
  // not fall in one line.
  d->velocity = t.right() * RandomRange(1.5f, 2.5f) + eng::Vec3(0, RandomRange(1.5f, 2.5f), 0) +
                t.forward() * RandomRange(-0.3f, 0.3f);
  d->lifetime = 2.5f;
  d->impactSounds = casingSounds;
}

// Only starts the wait. FixedUpdate calls FinishReload once reloadDoneAt_ has passed, and the
// rounds move then.
void ShooterWeapon::Reload() {
  if (!CanReload()) return;
  reloading = true;
  reloadDoneAt_ = eng::time::Time() + (roundByRound ? roundReloadTime : reloadTime);
  eng::Vec3 here = transform().position();
  // The closing sound plays for the round that fills the magazine or is the last in reserve. With
  // 7 of 8 loaded, 7 + 1 >= 8 chooses it; if it is not set, reloadSnd stands in.
  if (roundByRound)
    PlayGated(bulletsLeft + 1 >= magazineSize || ammo <= 1
                  ? (reloadLastSnd ? reloadLastSnd : reloadSnd)
                  : reloadSnd,
              here);
  else
    PlayGated(reloadSnd, here);
}

void ShooterWeapon::CancelReload() {
  reloading = false;
}

void ShooterWeapon::FinishReload() {
  if (roundByRound) {
    // Tested again because the counts may have changed during the wait.
    if (ammo > 0 && bulletsLeft < magazineSize) {
      ++bulletsLeft;
      --ammo;
    }
    reloading = false;
    // Each round is a reload of its own, so Reload sets a new time and sound until the magazine is
    // full or the reserve is empty.
    if (CanReload()) Reload();  // the next round
    return;
  }
  // Takes what fits or what is left, whichever is smaller: 3 of 8 loaded with 4 in reserve gives
  // min(5, 4) = 4, ending at 7 and 0.
  int take = std::min(magazineSize - bulletsLeft, ammo);
  bulletsLeft += take;
  ammo -= take;
  reloading = false;
}

void ShooterWeapon::FixedUpdate() {
  if (unarmed) return;
  ShooterInput* in = set_ ? set_->input : nullptr;
  ShooterPlayer* player = set_ ? set_->player : nullptr;
  auto* walker = player ? player->GetComponent<ShooterWalker>() : nullptr;

  // Lowered while sprinting; raised again once the sprint is over, if the
  // game agrees (the movement stick may still be held in its sprint range).
  bool sprinting = walker && walker->moving && walker->sprintActive && walker->inputY > 0;
  if (sprinting) {
    // Remembers only a block that the sprint itself caused. A weapon whose canShoot was already
    // false stays that way after the sprint.
    if (canShoot) wasSprintBlocked_ = true;
    canShoot = false;
  } else if (wasSprintBlocked_) {
    const auto& may = GetHooks().mayFireAfterSprint;
    // Without a hook the weapon is raised at once; otherwise the question is asked again each step
    // until the answer is yes.
    if (!may || may()) {
      canShoot = true;
      wasSprintBlocked_ = false;
    }
    sprintState = false;
  }

  // Done before the trigger is read, so a round loaded in this step can be fired in it. It also
  // comes before the test for a dead player.
  if (reloading && eng::time::Time() >= reloadDoneAt_) FinishReload();

  if (!in || (player && player->dead)) {
    // The trigger is still followed here, so one held all along does not count as a fresh pull
    // when control returns.
    triggerWasHeld_ = in && in->fireHold;
    return;
  }
  // A press during a reload is ignored; starting again would push its end back.
  if (in->reloadPress && !reloading) Reload();
  if (in->fireHold) {
    bool fresh = !triggerWasHeld_;
    if (fresh || automatic) {
      // A running reload is not listed, because PullTrigger decides whether to break it off.
      bool blocked = !canShoot || (set_ && set_->switching) || bulletsLeft <= 0;
      if (blocked) {
        // One click per pull of the trigger, not one per step.
        if (fresh || !emptyClicked_) PullTrigger();
        // An automatic held until it first runs dry clicks once, and that same call starts the
        // reload. Firing resumes by itself once rounds are in.
        emptyClicked_ = true;
      } else {
        PullTrigger();
      }
    }
  }
  if (!in->fireHold) emptyClicked_ = false;
  triggerWasHeld_ = in->fireHold;
}

void ShooterWeapon::Update() {
  float dt = eng::time::DeltaTime();
  if (shotFlash_ > 0) {
    shotFlash_ -= dt;
    if (shotFlash_ <= 0 && muzzleFlash) muzzleFlash->SetActive(false);
  }
  if (model && haveRest_) {
    // Falls from 1 to 0 in about 0.08 s, as it loses 12 per second.
    kick_ = std::max(0.f, kick_ - dt * 12);
    float lowered = canShoot ? 0.f : 0.12f;
    bool busy = reloading || (set_ && set_->switching);
    eng::Vec3 p =
        modelRest_ + eng::Vec3(0, -lowered - (busy ? 0.1f : 0.f), -0.04f * kick_ * recoil);
    // Moves at a limited speed, so lowering and raising look smooth. The extra 0.04 at full kick
    // lets the recoil show within a frame or two instead of lagging behind.
    model->transform().SetLocalPosition(
        eng::MoveTowards(model->transform().localPosition(), p, dt * 2.5f + 0.04f * kick_));
    model->transform().SetLocalEulerAngles({-kick_ * recoil * 2 + (busy ? 25.f : 0.f), 0, 0});
  }
}

void ShooterWeapon::Describe(eng::TypeBuilder<ShooterWeapon>& t) {
  t.Field("weaponName", &ShooterWeapon::weaponName)
      .Field("owned", &ShooterWeapon::owned)
      .Field("unarmed", &ShooterWeapon::unarmed)
      .Field("canShoot", &ShooterWeapon::canShoot)
      .Field("sprintState", &ShooterWeapon::sprintState)
      .Field("magazineSize", &ShooterWeapon::magazineSize)
      .Field("bulletsLeft", &ShooterWeapon::bulletsLeft)
      .Field("ammo", &ShooterWeapon::ammo)
      .Field("maxAmmo", &ShooterWeapon::maxAmmo)
      .Field("fireRate", &ShooterWeapon::fireRate)
      .Field("automatic", &ShooterWeapon::automatic)
      .Field("damage", &ShooterWeapon::damage)
      .Field("pellets", &ShooterWeapon::pellets)
      .Field("range", &ShooterWeapon::range)
      .Field("spread", &ShooterWeapon::spread)
      .Field("aimSpread", &ShooterWeapon::aimSpread)
      .Field("reloadTime", &ShooterWeapon::reloadTime)
      .Field("roundByRound", &ShooterWeapon::roundByRound)
      .Field("roundReloadTime", &ShooterWeapon::roundReloadTime)
      .Field("zoomFov", &ShooterWeapon::zoomFov)
      .Field("scope", &ShooterWeapon::scope)
      .Field("recoil", &ShooterWeapon::recoil)
      .Field("force", &ShooterWeapon::force)
      .Field("fireSnd", &ShooterWeapon::fireSnd)
      .Field("emptySnd", &ShooterWeapon::emptySnd)
      .Field("reloadSnd", &ShooterWeapon::reloadSnd)
      .Field("reloadLastSnd", &ShooterWeapon::reloadLastSnd)
      .Field("readySnd", &ShooterWeapon::readySnd)
      .Field("casingSounds", &ShooterWeapon::casingSounds)
      .Field("ejectCasings", &ShooterWeapon::ejectCasings)
      .Field("muzzleFlash", &ShooterWeapon::muzzleFlash)
      .Field("model", &ShooterWeapon::model)
      .Field("reloading", &ShooterWeapon::reloading)
      .Method("Reload", &ShooterWeapon::Reload);
}
SF_COMPONENT(ShooterWeapon);

}  // namespace shooter
