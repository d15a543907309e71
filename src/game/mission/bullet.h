#pragma once

#include "platform/engine.h"

namespace game {

// A slow tracer: flies forward at 0.8 units per second of game time and is
// gone 2 seconds of real time after it started, paused or not.
class Bullet : public eng::Component {
 public:
  float startTime = 0;

  void Start() override;
  void Update() override;
  static void Describe(eng::TypeBuilder<Bullet>& t);
};

}  // namespace game
