#include "runtime/desktop/gyroscope.h"

#include <SDL2/SDL.h>

namespace eng::desktop {

namespace {
SDL_Sensor* gGyro = nullptr;
bool gTried = false;

SDL_Sensor* Gyro() {
  if (gTried) return gGyro;
  gTried = true;
  if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return nullptr;
  for (int i = 0; i < SDL_NumSensors(); ++i)
    if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_GYRO) return gGyro = SDL_SensorOpen(i);
  return nullptr;
}
}  // namespace

void ToScreenAxes(const float d[3], HeldAs held, float rate[3]) {
  // A turn to the left is a positive turn about the axis that points up
  // through the screen as it is held; tilting the top edge towards the
  // player raises the view.
  switch (held) {
    case HeldAs::Landscape:  // the device's right side up
      rate[0] = d[1], rate[1] = -d[0];
      break;
    case HeldAs::LandscapeFlipped:
      rate[0] = -d[1], rate[1] = d[0];
      break;
    case HeldAs::PortraitFlipped:
      rate[0] = d[0], rate[1] = d[1];
      break;
    case HeldAs::Portrait:
      rate[0] = -d[0], rate[1] = -d[1];
      break;
  }
  rate[2] = d[2];
}

bool ReadGyroscope(float rate[3]) {
  SDL_Sensor* gyro = Gyro();
  float d[3] = {0, 0, 0};
  if (!gyro || SDL_SensorGetData(gyro, d, 3) != 0) return false;
  SDL_SensorUpdate();
  HeldAs held = HeldAs::Portrait;
  switch (SDL_GetDisplayOrientation(0)) {
    case SDL_ORIENTATION_LANDSCAPE:
      held = HeldAs::Landscape;
      break;
    case SDL_ORIENTATION_LANDSCAPE_FLIPPED:
      held = HeldAs::LandscapeFlipped;
      break;
    case SDL_ORIENTATION_PORTRAIT_FLIPPED:
      held = HeldAs::PortraitFlipped;
      break;
    default:
      break;
  }
  ToScreenAxes(d, held, rate);
  return true;
}

}  // namespace eng::desktop
