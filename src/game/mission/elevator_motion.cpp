/*
 * Each frame moves the car one step towards its current end; on arrival the direction flips and
 * Update returns early until the rest is over.
 */
#include "game/mission/elevator_motion.h"

#include <algorithm>

namespace game {

void ElevatorMotion::Start() {
  restUntil_ = eng::time::Time() + rest;
}

void ElevatorMotion::Update() {
  const double now = eng::time::Time();
  if (now < restUntil_) return;
  eng::Vec3 p = transform().localPosition();
  const float step = speed * eng::time::DeltaTime();
  // The clamp lands the car exactly on its end: from 0.16 a step of 0.025 would reach 0.135, but
  // stops at a low of 0.15.
  p.y = goingDown ? std::max(low, p.y - step) : std::min(high, p.y + step);
  transform().SetLocalPosition(p);
  if ((goingDown && p.y <= low) || (!goingDown && p.y >= high)) {
    goingDown = !goingDown;
    restUntil_ = now + rest;
  }
}

void ElevatorMotion::Describe(eng::TypeBuilder<ElevatorMotion>& t) {
  t.Field("low", &ElevatorMotion::low)
      .Field("high", &ElevatorMotion::high)
      .Field("speed", &ElevatorMotion::speed)
      .Field("rest", &ElevatorMotion::rest)
      .Field("goingDown", &ElevatorMotion::goingDown);
}
SF_COMPONENT(ElevatorMotion);

}  // namespace game
