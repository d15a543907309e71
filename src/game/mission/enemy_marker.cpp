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

// Sorted by address, as Holds expects.
bool Before(const shooter::ShooterEnemy* a, const shooter::ShooterEnemy* b) {
  return reinterpret_cast<std::uintptr_t>(a) < reinterpret_cast<std::uintptr_t>(b);
}

// Whether the sorted `known` holds `e`, with no branch per step: a crowd's
// addresses follow no order that branch prediction could learn.
bool Holds(const std::vector<const shooter::ShooterEnemy*>& known, const shooter::ShooterEnemy* e) {
  if (known.empty()) return false;
  const auto key = reinterpret_cast<std::uintptr_t>(e);
  const shooter::ShooterEnemy* const* base = known.data();
  for (size_t n = known.size(); n > 1; n -= n / 2)
    base = reinterpret_cast<std::uintptr_t>(base[n / 2]) <= key ? base + n / 2 : base;
  return *base == e;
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
    const size_t before = known_.size();
    auto learn = [&](const shooter::ShooterEnemy* e) {
      if (!std::binary_search(known_.begin(), known_.begin() + before, e, Before))
        known_.push_back(e);
    };
    for (const Contact& c : senses_.contacts())
      if (c.seen) learn(c.enemy);
    if (senses_.lastHeardAt() > heardAt_) {
      heardAt_ = senses_.lastHeardAt();
      if (const shooter::ShooterEnemy* e = Nearest(senses_.lastHeard())) learn(e);
    }
    if (known_.size() > before) {
      std::sort(known_.begin(), known_.end(), Before);
      known_.erase(std::unique(known_.begin(), known_.end()), known_.end());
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
      if (!Holds(known_, e) || !Alive(e)) continue;
      living_.push_back(e);
      if (!GUI_Controller::resume) continue;
      const float d = glm::length(e->transform().position() - foot);
      if (d < bestDistance) bestDistance = d, target = e;
    }
    // Most frames nobody known has gone, and the list stays as it is.
    if (living_.size() != known_.size()) {
      std::sort(living_.begin(), living_.end(), Before);
      known_.swap(living_);
    }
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
