#include "game/mission/enemy_approach.h"

#include "platform/shooter.h"

namespace game {

namespace {
constexpr int kClosingIn = 2;  // the soldier's states from here on are fighting ones
}

bool EnemyApproach::Update(double now) {
  eng::GameObject* o = eng::FindWithTag("Player");
  auto* player = o ? o->GetComponent<shooter::ShooterPlayer>() : nullptr;
  // Before the briefing is confirmed the player is not out yet.
  if (!player || player->dead) {
    quietSince_ = -1;
    return false;
  }
  const eng::Vec3 at = o->transform().position();
  shooter::ShooterEnemyAI* nearest = nullptr;
  float best = 1e30f;
  for (shooter::ShooterEnemy* e : shooter::ShooterEnemy::All()) {
    auto* ai = e->ai();
    if (e->dead || !ai || !ai->isActiveAndEnabled()) continue;
    if (ai->state >= kClosingIn) {
      quietSince_ = now;
      return false;
    }
    const float d = glm::distance(e->transform().position(), at);
    if (d < best) best = d, nearest = ai;
  }
  if (quietSince_ < 0 || now < quietSince_) quietSince_ = now;
  if (!nearest || now - quietSince_ < kQuietSeconds) return false;
  nearest->Alert();
  quietSince_ = now;
  ++sent_;
  return true;
}

}  // namespace game
