#pragma once

#include "platform/engine.h"
#include "platform/shooter.h"

namespace game {

// Vibration on taking damage and on hitting an enemy, when the player has
// it on and the device can vibrate: a longer, stronger pulse for damage
// taken than for a hit. Free while the setting is off.
class HitFeedback : public eng::Component {
 public:
  shooter::ShooterPlayer* player = nullptr;
  float damageStrength = 0.8f, damageSeconds = 0.18f;
  float hitStrength = 0.35f, hitSeconds = 0.05f;
  int pulses = 0;  // pulses asked of the device in this mission

  void Update() override;
  static void Describe(eng::TypeBuilder<HitFeedback>& t);

 private:
  void Pulse(float strength, float seconds);
  float lastHealth_ = -1;
  float lastEnemyHealth_ = -1;  // the living enemies' hit points together
};

}  // namespace game
