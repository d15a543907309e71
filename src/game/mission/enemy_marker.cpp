#include "game/mission/enemy_marker.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/mission/gui_controller.h"

namespace game {

namespace {
bool Alive(const shooter::ShooterEnemy* e) {
  return !e->dead && e->isActiveAndEnabled();
}

bool Before(const shooter::ShooterEnemy* a, const shooter::ShooterEnemy* b) {
  return reinterpret_cast<std::uintptr_t>(a) < reinterpret_cast<std::uintptr_t>(b);
}

// The living enemy nearest `to`, or null.
shooter::ShooterEnemy* Nearest(eng::Vec3 to) {
  shooter::ShooterEnemy* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (shooter::ShooterEnemy* e : shooter::ShooterEnemy::All()) {
    if (!Alive(e)) continue;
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
    learnt_.clear();
    auto learn = [&](const shooter::ShooterEnemy* e) {
      if (!known_.Holds(e)) learnt_.push_back(e);
    };
    for (const Contact& c : senses_.contacts())
      if (c.seen) learn(c.enemy);
    if (senses_.lastHeardAt() > heardAt_) {
      heardAt_ = senses_.lastHeardAt();
      if (const shooter::ShooterEnemy* e = Nearest(senses_.lastHeard())) learn(e);
    }
    if (!learnt_.empty()) {
      std::sort(learnt_.begin(), learnt_.end(), Before);
      learnt_.erase(std::unique(learnt_.begin(), learnt_.end()), learnt_.end());
      learnt_.insert(learnt_.end(), known_.members().begin(), known_.members().end());
      known_.Assign(learnt_);
    }
  }
  // Keeps only the known that still live and finds the nearest of them, in
  // one pass over the enemies: a known one is only compared with the
  // living, never read, so one destroyed since is never touched (and a
  // search of all enemies for each known one grows with their square).
  shooter::ShooterEnemy* target = nullptr;
  if (!known_.empty()) {
    float bestDistance = std::numeric_limits<float>::max();
    living_.clear();
    for (shooter::ShooterEnemy* e : shooter::ShooterEnemy::All()) {
      if (!known_.Holds(e) || !Alive(e)) continue;
      living_.push_back(e);
      if (!GUI_Controller::resume) continue;
      const float d = glm::length(e->transform().position() - foot);
      if (d < bestDistance) bestDistance = d, target = e;
    }
    // Most frames nobody known has gone, and the set stays as it is.
    if (living_.size() != known_.size()) known_.Assign(living_);
  }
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
