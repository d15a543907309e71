#include "game/mission/enemy_marker.h"

#include <limits>

#include "game/mission/gui_controller.h"

namespace game {

namespace {
bool Alive(const shooter::ShooterEnemy* e) {
  return !e->dead && e->isActiveAndEnabled();
}

// The living enemy nearest `to` among `among` (all when null), or null.
shooter::ShooterEnemy* Nearest(eng::Vec3 to,
                               const std::unordered_set<const shooter::ShooterEnemy*>* among) {
  shooter::ShooterEnemy* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (shooter::ShooterEnemy* e : shooter::ShooterEnemy::All()) {
    if (!Alive(e) || (among && !among->count(e))) continue;
    const float d = glm::length(e->transform().position() - to);
    if (d < bestDistance) bestDistance = d, best = e;
  }
  return best;
}
}  // namespace

void EnemyMarker::Update() {
  if (!player || !marker) return;
  const eng::Vec3 foot = player->transform().position();
  // Looking and listening every frame is a cost per enemy that the marker
  // does not need at a high frame rate; a gun's flash still lasts long
  // enough to be caught between two looks.
  const double now = eng::time::Time();
  if (now - lookedAt_ >= kLookInterval || now < lookedAt_) {
    lookedAt_ = now;
    senses_.Update(foot);
    for (const Contact& c : senses_.contacts())
      if (c.seen) known_.insert(c.enemy);
    if (senses_.lastHeardAt() > heardAt_) {
      heardAt_ = senses_.lastHeardAt();
      if (const shooter::ShooterEnemy* e = Nearest(senses_.lastHeard(), nullptr)) known_.insert(e);
    }
  }
  // Keep only the known that still live, in one pass over the enemies (a
  // search of all of them for each known one grows with their square).
  if (!known_.empty()) {
    std::unordered_set<const shooter::ShooterEnemy*> living;
    for (const shooter::ShooterEnemy* e : shooter::ShooterEnemy::All())
      if (known_.count(e) && Alive(e)) living.insert(e);
    known_.swap(living);
  }
  shooter::ShooterEnemy* target = GUI_Controller::resume ? Nearest(foot, &known_) : nullptr;
  marked_ = target;
  marker->target = target ? target->gameObject() : nullptr;
  if (marker->gameObject()->activeSelf() != (target != nullptr))
    marker->gameObject()->SetActive(target != nullptr);
}

void EnemyMarker::Describe(eng::TypeBuilder<EnemyMarker>& t) {
  t.Field("player", &EnemyMarker::player).Field("marker", &EnemyMarker::marker);
}
SF_COMPONENT(EnemyMarker);

}  // namespace game
