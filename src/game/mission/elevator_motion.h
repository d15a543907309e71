#pragma once

#include "platform/engine.h"

namespace game {

// Runs an elevator car up and down its shaft: from `high` down to `low`
// and back at `speed` metres per second, resting `rest` seconds at each
// end. The crush volume rides under the car.
class ElevatorMotion : public eng::Component {
 public:
  float low = 0.15f;
  float high = 4.6f;
  float speed = 1.5f;
  float rest = 3;
  bool goingDown = true;

  void Start() override;
  void Update() override;
  static void Describe(eng::TypeBuilder<ElevatorMotion>& t);

 private:
  double restUntil_ = 0;
};

}  // namespace game
