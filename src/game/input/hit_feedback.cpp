#include "game/input/hit_feedback.h"

#include <algorithm>

#include "game/input/control_settings.h"

namespace game {

namespace {
// Hit points of the enemies still standing, and of those who fell this frame:
// the killing shot is a hit too.
float EnemyHealth() {
  float total = 0;
  for (const shooter::ShooterEnemy* e : shooter::ShooterEnemy::All())
    if (!e->removed) total += std::max(0.f, e->dead ? 0.f : e->hitPoints);
  return total;
}
}  // namespace

void HitFeedback::Pulse(float strength, float seconds) {
  eng::input::Vibrate(strength, seconds);
  ++pulses;
}

void HitFeedback::Update() {
  if (!ControlOn(kVibration) || !player || !eng::input::CanVibrate()) {
    lastHealth_ = lastEnemyHealth_ = -1;
    return;
  }
  const float health = player->hitPoints, enemies = EnemyHealth();
  const bool hurt = lastHealth_ >= 0 && health < lastHealth_;
  // A new wave raises the total; only a fall is a hit.
  const bool hit = lastEnemyHealth_ >= 0 && enemies < lastEnemyHealth_;
  lastHealth_ = health;
  lastEnemyHealth_ = enemies;
  if (hurt)
    Pulse(damageStrength, damageSeconds);
  else if (hit)
    Pulse(hitStrength, hitSeconds);
}

void HitFeedback::Describe(eng::TypeBuilder<HitFeedback>& t) {
  t.Field("player", &HitFeedback::player)
      .Field("damageStrength", &HitFeedback::damageStrength)
      .Field("damageSeconds", &HitFeedback::damageSeconds)
      .Field("hitStrength", &HitFeedback::hitStrength)
      .Field("hitSeconds", &HitFeedback::hitSeconds)
      .Field("pulses", &HitFeedback::pulses);
}
SF_COMPONENT(HitFeedback);

}  // namespace game
