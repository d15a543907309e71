#include "game/autoplay/autoplay_bot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "game/menus/small_buttons.h"
#include "game/mission/game_controller.h"
#include "game/mission/gui_controller.h"
#include "platform/prefs.h"

namespace game {

namespace {
constexpr float kWaypointReach = 0.8f;  // metres: close enough to a turning point
constexpr float kReplanMoved = 3;       // the goal moved this far: a new route
constexpr float kReplanEvery = 2.5f;    // seconds; routes go stale as enemies walk
constexpr float kReplanPause = 0.5f;    // seconds at least between two searches
constexpr float kHeardFor = 10;         // seconds a heard shot stays worth a walk
constexpr float kSeenFor = 8;           // seconds a lost enemy is looked for where he was
constexpr float kBearingWalk = 40;      // metres towards an enemy known only by direction
constexpr float kWeaponReach = 70;      // no shots at enemies farther than this
constexpr float kWalkTurn = 35;         // degrees off the way: turn on the spot first
constexpr float kTurnGain = 0.7f;       // of the remaining error turned in one frame
constexpr float kAmmoDetour = 30;       // metres it walks for a box of rounds
constexpr float kHealthDetour = 15;     // and for a health pack

float YawOf(eng::Vec3 d) {
  return glm::degrees(std::atan2(d.x, d.z));
}
float PitchOf(eng::Vec3 d) {  // down positive, as the view's first angle
  return -glm::degrees(std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)));
}
float FlatDistance(eng::Vec3 a, eng::Vec3 b) {
  return glm::length(eng::Vec2(a.x - b.x, a.z - b.z));
}

// The button a player taps to confirm the briefing, when it is on screen.
const eng::ScreenPicture* BriefingButton() {
  for (eng::Component* c : eng::FindComponentsOfType(eng::TypeOf<eng::Button>(), false)) {
    auto* b = static_cast<eng::Button*>(c);
    for (const eng::ButtonAction& a : b->onClick.actions)
      if (a.component == "Para" && a.method == "ObjectiveOK" && b->interactable)
        if (auto* p = b->GetComponent<eng::ScreenPicture>(); p && p->isActiveAndEnabled()) return p;
  }
  return nullptr;
}

// The close button of a box open over the scene (the training range's weapon
// box), which covers the briefing until it is closed.
const eng::ScreenPicture* OpenBoxClose() {
  for (eng::Component* c : eng::FindComponentsOfType(eng::TypeOf<closeButton>(), false))
    if (auto* p = c->GetComponent<eng::ScreenPicture>(); p && p->isActiveAndEnabled()) return p;
  return nullptr;
}
}  // namespace

AutoplayBot* AutoplayBot::Begin(const std::string& profileName, int seed) {
  if (!FindProfile(profileName))
    throw std::runtime_error("no bot profile \"" + profileName + "\" (expert or novice)");
  if (!eng::FindObjectOfType<GameController>())
    throw std::runtime_error("the loaded scene is no mission (no GameController)");
  for (eng::Component* c : eng::FindComponentsOfType(eng::TypeOf<AutoplayBot>(), true))
    eng::Destroy(c->gameObject());
  eng::GameObject* o = eng::CreateObject("Autoplay");
  auto* bot = o->AddComponent<AutoplayBot>();
  bot->profile = profileName;
  bot->seed = seed;
  return bot;
}

void AutoplayBot::Start() {
  profile_ = FindProfile(profile);
  if (!profile_) {
    eng::app::LogWarning("autoplay: no profile \"" + profile + "\"; playing as the expert");
    profile_ = FindProfile("expert");
  }
  dice_.seed(uint32_t(seed) * 2654435761u + 17u);
  // The level's walkable map, once, as the mission loads.
  grid_ = BuildWalkGrid(LevelBoxes());
}

void AutoplayBot::OnDisable() {
  fingers_.LiftAll();
}

bool AutoplayBot::FindControls() {
  // The controls live as long as the scene, as the bot does: once found, kept.
  if (player_ && fingers_.joystick && fingers_.look && fingers_.input && view_) return true;
  if (!player_) {
    eng::GameObject* p = eng::FindWithTag("Player");
    player_ = p ? p->GetComponent<shooter::ShooterPlayer>() : nullptr;
  }
  for (eng::Component* c :
       eng::FindComponentsOfType(eng::TypeOf<touch::VirtualJoystick>(), false)) {
    auto* j = static_cast<touch::VirtualJoystick*>(c);
    if (j->name() == "Move_Turn_Joystick") fingers_.joystick = j;
  }
  fingers_.look = eng::FindObjectOfType<Camera_Rotation>();
  fingers_.input = eng::FindObjectOfType<shooter::ShooterInput>();
  view_ = fingers_.look ? fingers_.look->player : nullptr;
  return player_ && fingers_.joystick && fingers_.look && fingers_.input && view_;
}

bool AutoplayBot::TapBriefing() {
  // A box open over the briefing is closed first, as a player does.
  const eng::ScreenPicture* box = OpenBoxClose();
  const eng::ScreenPicture* ok = box ? box : BriefingButton();
  if (!ok) return false;
  // A person reads for a moment before each tap.
  const double now = eng::time::RealtimeSinceStartup();
  if (ok != tapping_) {
    fingers_.LiftAll();
    tapping_ = ok;
    briefingTapAt_ = now + 1.0;
  }
  if (now >= briefingTapAt_) fingers_.Tap(*ok);
  return true;
}

void AutoplayBot::Update() {
  if (!outcome.empty()) return;
  if (GUI_Controller::missionSuccess) return Finish("won");
  if (GUI_Controller::missionfailed || (player_ && player_->dead)) {
    if (GUI_Controller::missionfailed) return Finish("lost");
    fingers_.LiftAll();
    return;
  }
  // The briefing comes once, before the player has control.
  if (!haveControl_ && TapBriefing()) return;
  const bool playing = GUI_Controller::resume && eng::time::TimeScale() > 0;
  if (!playing || !FindControls()) {
    fingers_.LiftAll();
    return;
  }
  if (!haveControl_) {
    haveControl_ = true;
    controlAt_ = eng::time::Time();
    stuckCheckAt_ = controlAt_ + 1.5;
  }
  const float dt = eng::time::DeltaTime();
  playTime = float(eng::time::Time() - controlAt_);
  if (playTime > timeLimit) return Finish("timeout");
  Count();
  Play(dt);
}

void AutoplayBot::Play(float dt) {
  const double now = eng::time::Time();
  const eng::Vec3 foot = player_->transform().position();
  senses_.Update(foot);
  BotIntent intent;
  const Contact* target = ChooseTarget(now);
  if (target) {
    Fight(*target, dt, intent);
  } else {
    eng::Vec3 goal;
    if (Goal(&goal, now))
      Travel(goal, dt, intent);
    else  // nothing known: look around
      Steer(foot + view_->transform().TransformDirection({1, 0, 1}), 0, dt, intent, nullptr);
  }
  Weapons(target != nullptr, intent, now);
  fingers_.Apply(intent);
}

const Contact* AutoplayBot::ChooseTarget(double now) {
  const eng::Vec3 foot = player_->transform().position();
  const Contact* best = nullptr;
  float bestDistance = 1e30f;
  for (const Contact& c : senses_.contacts()) {
    if (!c.seen || now - c.seenSince < profile_->reaction) continue;
    float d = FlatDistance(c.position, foot);
    if (d > kWeaponReach) continue;
    if (c.enemy == target_) d *= 0.6f;  // keep on the one already in the sights
    if (d < bestDistance) bestDistance = d, best = &c;
  }
  target_ = best ? best->enemy : nullptr;
  if (best) lastSeen_ = {best->position, now};
  return best;
}

void AutoplayBot::Fight(const Contact& target, float dt, BotIntent& intent) {
  const double now = eng::time::Time();
  if (now >= nextAimError_) {
    std::normal_distribution<float> noise(0.f, profile_->aimNoise);
    aimError_ = {noise(dice_), noise(dice_) * 0.6f};
    nextAimError_ = now + profile_->aimSettle;
  }
  // The crosshair is the main camera's centre: shots go where it points.
  const eng::Camera* camera = eng::Camera::Main();
  const eng::Transform& sight = camera ? camera->transform() : view_->transform();
  const eng::Vec3 to = target.enemy->transform().position() + eng::Vec3(0, profile_->aimHeight, 0) -
                       sight.position();
  const float wantYaw = YawOf(to) + aimError_.x;
  const float wantPitch = PitchOf(to) + aimError_.y;
  const eng::Vec3 f = sight.forward();
  const float yawError = eng::DeltaAngle(YawOf(f), wantYaw);
  const float pitchError = wantPitch - PitchOf(f);
  const float step = profile_->turnSpeed * dt;
  intent.turnYaw = std::clamp(yawError * kTurnGain, -step, step);
  intent.turnPitch = std::clamp(pitchError * kTurnGain, -step, step);
  const bool onTarget = std::hypot(yawError, pitchError) <= profile_->fireCone;
  intent.fire = onTarget && GUI_Controller::magzenebullets > 0;
  const eng::Vec3 foot = player_->transform().position();
  const float distance = FlatDistance(target.position, foot);
  // Closing in: forward is the only way the thumb walks, and it points at him.
  const eng::Vec3 ahead = foot + glm::normalize(eng::Vec3(to.x, 0, to.z)) * 2.f;
  intent.walk = distance > profile_->closeDistance && std::abs(yawError) < 20 &&
                grid_.StraightWalk(foot, ahead);
  intent.aim = profile_->aimBeyond > 0 && distance > profile_->aimBeyond;
}

bool AutoplayBot::Goal(eng::Vec3* goal, double now) {
  const eng::Vec3 foot = player_->transform().position();
  if (now < detourUntil_) {
    *goal = detour_;
    return true;
  }
  // Hurt: a pack seen near by first, as a player would step over for it;
  // a long walk back for one leaves the fight to come to him.
  if (GUI_Controller::health < profile_->lowHealth) {
    // One already under foot has given what it gives.
    float best = kHealthDetour;
    for (const Supply& s : senses_.Supplies()) {
      const float d = FlatDistance(s.position, foot);
      if (s.health && d > 1 && d < best) best = d, *goal = s.position;
    }
    if (best < kHealthDetour) return true;
  }
  // Rounds running low: a box seen near by first.
  if (GUI_Controller::totalbullets < profile_->lowReserve) {
    float best = kAmmoDetour;
    for (const Supply& s : senses_.Supplies())
      if (!s.health && FlatDistance(s.position, foot) < best)
        best = FlatDistance(s.position, foot), *goal = s.position;
    if (best < kAmmoDetour) return true;
  }
  float best = 1e30f;
  for (const Contact& c : senses_.contacts())
    if (c.located && FlatDistance(c.position, foot) < best)
      best = FlatDistance(c.position, foot), *goal = c.position;
  if (best < 1e30f) return true;
  if (senses_.lastHeardAt() >= 0 && now - senses_.lastHeardAt() < kHeardFor) {
    *goal = senses_.lastHeard();
    return true;
  }
  if (now - lastSeen_.at < kSeenFor && FlatDistance(lastSeen_.position, foot) > 2) {
    *goal = lastSeen_.position;
    return true;
  }
  // Only the radar's edge dots: head the way of the one least off the current way.
  const eng::Vec3 f = view_->transform().forward();
  float bestTurn = 1e30f;
  for (const Contact& c : senses_.contacts()) {
    const float turn = std::abs(eng::DeltaAngle(YawOf(f), YawOf(c.bearing)));
    if (turn < bestTurn) bestTurn = turn, *goal = foot + c.bearing * kBearingWalk;
  }
  if (bestTurn == 1e30f) return false;
  *goal = grid_.NearestFree(*goal, 20);
  return true;
}

void AutoplayBot::Travel(eng::Vec3 goal, float dt, BotIntent& intent) {
  const double now = eng::time::Time();
  const eng::Vec3 foot = player_->transform().position();
  // A route costs a search of the grid: a new one when the goal has moved
  // well away or the old one is done or stale, and never twice in a moment.
  const bool due = glm::distance(goal, routeGoal_) > kReplanMoved ||
                   now - routeMadeAt_ > kReplanEvery || routeAt_ >= route_.size();
  if (due && now - routeMadeAt_ > kReplanPause) {
    route_ = routes_.Find(grid_, foot, goal);
    routeAt_ = 0;
    routeGoal_ = goal;
    routeMadeAt_ = now;
  }
  while (routeAt_ < route_.size() && FlatDistance(route_[routeAt_], foot) < kWaypointReach)
    ++routeAt_;
  // No route (off the grid, or boxed in): straight at it.
  const eng::Vec3 next = routeAt_ < route_.size() ? route_[routeAt_] : goal;
  float yawError = 0;
  Steer(next, 0, dt, intent, &yawError);
  intent.walk = std::abs(yawError) < kWalkTurn && FlatDistance(goal, foot) > 1.0f;
  bool enemyNear = false;
  for (const Contact& c : senses_.contacts())
    enemyNear = enemyNear || (c.located && FlatDistance(c.position, foot) < 30) || c.seen;
  intent.sprint = intent.walk && profile_->sprint && !enemyNear;

  // Walking but going nowhere: hop, and after a few tries take a detour.
  if (now >= stuckCheckAt_) {
    const bool stuck = intent.walk && FlatDistance(foot, stuckFrom_) < 0.5f;
    stuckCount_ = stuck ? stuckCount_ + 1 : 0;
    if (stuck) intent.jump = true;
    if (stuckCount_ >= 3) {
      std::uniform_real_distribution<float> angle(0.f, 6.2831853f);
      const float a = angle(dice_);
      detour_ = grid_.NearestFree(foot + eng::Vec3(std::sin(a), 0, std::cos(a)) * 6.f);
      detourUntil_ = now + 3;
      stuckCount_ = 0;
      routeMadeAt_ = -1e9;
    }
    stuckFrom_ = foot;
    stuckCheckAt_ = now + 1.5;
  }
}

void AutoplayBot::Steer(eng::Vec3 towards, float pitch, float dt, BotIntent& intent,
                        float* yawErrorOut) {
  const eng::Vec3 f = view_->transform().forward();
  const float yawError =
      eng::DeltaAngle(YawOf(f), YawOf(towards - player_->transform().position()));
  const float pitchError = pitch - PitchOf(f);
  const float step = profile_->turnSpeed * dt;
  intent.turnYaw = std::clamp(yawError * kTurnGain, -step, step);
  intent.turnPitch = std::clamp(pitchError * kTurnGain, -step, step);
  if (yawErrorOut) *yawErrorOut = yawError;
}

void AutoplayBot::Weapons(bool fighting, BotIntent& intent, double now) {
  const int magazine = GUI_Controller::magzenebullets, reserve = GUI_Controller::totalbullets;
  // Reload when dry, or between fights when the magazine runs low.
  const bool wantReload = reserve > 0 && (magazine == 0 || (!fighting && magazine < 10));
  if (wantReload && now >= nextReload_) {
    intent.reload = true;
    intent.fire = false;
    nextReload_ = now + 1.0;
  }
  // Nothing left in this weapon: the next one.
  if (magazine == 0 && reserve == 0 && now >= nextSwitch_) {
    intent.switchWeapon = true;
    intent.fire = false;
    nextSwitch_ = now + 1.5;
  }
}

// The figures of the run: rounds leave the magazine one by one, and a hit
// shows as the enemy's flinch.
void AutoplayBot::Count() {
  const int magazine = GUI_Controller::magzenebullets, weapon = GUI_Controller::weaponNumber;
  if (weapon == lastWeapon_ && magazine < lastMagazine_) shots += lastMagazine_ - magazine;
  lastMagazine_ = magazine;
  lastWeapon_ = weapon;
  for (const shooter::ShooterEnemy* e : shooter::ShooterEnemy::All()) {
    auto it = std::find_if(hitTimes_.begin(), hitTimes_.end(),
                           [&](const auto& p) { return p.first == e; });
    if (it == hitTimes_.end()) {
      hitTimes_.push_back({e, e->lastHitTime()});
      continue;
    }
    if (e->lastHitTime() > it->second) ++hits;
    it->second = e->lastHitTime();
  }
  if (hitTimes_.size() > shooter::ShooterEnemy::All().size() + 16)
    std::erase_if(hitTimes_, [](const auto& p) {
      const auto& all = shooter::ShooterEnemy::All();
      return std::find(all.begin(), all.end(), p.first) == all.end();
    });
}

void AutoplayBot::Finish(const std::string& how) {
  Count();
  outcome = how;
  healthLeft = std::max(0.f, GUI_Controller::health);
  fingers_.LiftAll();
  if (!report) return;
  std::printf(
      "autoplay scene=%s level=%d profile=%s seed=%d outcome=%s time=%.1f health=%.0f shots=%d "
      "hits=%d kills=%d target=%d\n",
      eng::scenes::ActiveName().c_str(), eng::Prefs().GetInt("currentLevel"),
      profile_->name.c_str(), seed, outcome.c_str(), playTime, healthLeft, shots, hits,
      GUI_Controller::KilledAnimals, GameController::enemiesShouldDie);
  std::fflush(stdout);
  eng::app::Quit();
}

void AutoplayBot::Describe(eng::TypeBuilder<AutoplayBot>& t) {
  t.Field("profile", &AutoplayBot::profile)
      .Field("seed", &AutoplayBot::seed)
      .Field("report", &AutoplayBot::report)
      .Field("timeLimit", &AutoplayBot::timeLimit)
      .Field("outcome", &AutoplayBot::outcome)
      .Field("playTime", &AutoplayBot::playTime)
      .Field("shots", &AutoplayBot::shots)
      .Field("hits", &AutoplayBot::hits)
      .Field("healthLeft", &AutoplayBot::healthLeft);
}
SF_COMPONENT(AutoplayBot);

}  // namespace game
