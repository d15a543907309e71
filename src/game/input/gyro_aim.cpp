/*
 * Adds the gyroscope's turn rates to the look angles each frame, then writes pitch and yaw to the
 * player's transform.
 */
#include "game/input/gyro_aim.h"

#include <algorithm>

#include "game/input/control_settings.h"
#include "game/mission/gui_controller.h"

namespace game {

void GyroAim::Update() {
  if (!look || !look->player || !ControlOn(kGyroAim)) return;
  const eng::input::Gyroscope& gyro = eng::input::GetGyroscope();
  if (!gyro.present || !GUI_Controller::resume || eng::time::TimeScale() <= 0) return;
  // Rates are radians a second and the setting a percentage: 1 rad/s over 0.02 s at 50 adds about
  // 0.57 degrees.
  const float scale =
      glm::degrees(1.f) * eng::time::UnscaledDeltaTime() * float(ControlValue(kGyroSpeed)) / 100.f;
  look->pitch = std::clamp(look->pitch + gyro.rate.x * scale, -80.f, 80.f);
  look->yaw += gyro.rate.y * scale;
  look->player->transform().SetEulerAngles({look->pitch, look->yaw, 0});
}

void GyroAim::Describe(eng::TypeBuilder<GyroAim>& t) {
  t.Field("look", &GyroAim::look);
}
SF_COMPONENT(GyroAim);

}  // namespace game
