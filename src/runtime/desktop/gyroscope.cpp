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

bool ReadGyroscope(float rate[3]) {
  SDL_Sensor* gyro = Gyro();
  float d[3] = {0, 0, 0};  // device axes: x right, y up, z out of the screen, held upright
  if (!gyro || SDL_SensorGetData(gyro, d, 3) != 0) return false;
  SDL_SensorUpdate();
  // A turn to the left is a positive turn about the axis that points up
  // through the screen as it is held; tilting the top edge towards the
  // player raises the view.
  switch (SDL_GetDisplayOrientation(0)) {
    case SDL_ORIENTATION_LANDSCAPE:  // the device's right side up
      rate[0] = d[1], rate[1] = -d[0];
      break;
    case SDL_ORIENTATION_LANDSCAPE_FLIPPED:
      rate[0] = -d[1], rate[1] = d[0];
      break;
    case SDL_ORIENTATION_PORTRAIT_FLIPPED:
      rate[0] = d[0], rate[1] = d[1];
      break;
    default:
      rate[0] = -d[0], rate[1] = -d[1];
      break;
  }
  rate[2] = d[2];
  return true;
}

}  // namespace eng::desktop
