#pragma once

#include "platform/engine.h"

namespace game {

// The minimap's camera above the player: it looks straight down, north up,
// and keeps its view on the level, so the map shows the level's layout
// around the player and never the empty space beyond its edge. Near a wall
// the view stops at the level's edge and the player's arrow moves off the
// map's centre towards it; the arrow turns the way the player looks. The
// height is lowered at the start where the level is smaller than the view.
class MinimapCamera : public eng::Component {
 public:
  eng::GameObject* player = nullptr;
  eng::GameObject* view = nullptr;   // the player's view: its heading turns the arrow
  eng::GameObject* arrow = nullptr;  // the player's arrow, turned to the heading
  eng::GameObject* level = nullptr;  // the level's pieces; their extent is the map's
  float height = 70;                 // the highest the camera goes above the player

  void Start() override;
  void LateUpdate() override;
  static void Describe(eng::TypeBuilder<MinimapCamera>& t);

  // The level's extent on the ground (x and z), from its solid pieces.
  eng::Vec2 levelMin() const { return min_; }
  eng::Vec2 levelMax() const { return max_; }

 private:
  // Half the view's width and depth on the ground, before any turn.
  eng::Vec2 HalfView(float atHeight) const;
  eng::Vec2 min_{0.f}, max_{0.f};
  float height_ = 70;
};

// Where the view's centre goes: `want` moved the least so that a view of
// half extent `half` stays inside [lo, hi]; the middle of [lo, hi] on an
// axis where it cannot.
eng::Vec2 ClampedViewCentre(eng::Vec2 want, eng::Vec2 half, eng::Vec2 lo, eng::Vec2 hi);

}  // namespace game
