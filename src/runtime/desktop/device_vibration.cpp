/*
 * Finds the first haptic device on first use, keeps it for later calls and plays simple rumbles on
 * it.
 */
#include "runtime/desktop/device_vibration.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace eng::desktop {

namespace {
SDL_Haptic* gDevice = nullptr;
bool gTried = false;

SDL_Haptic* Device() {
  if (gTried) return gDevice;
  // Set before trying, so a failure is remembered too and later calls return null without probing
  // again.
  gTried = true;
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0 || SDL_NumHaptics() < 1) return nullptr;
  gDevice = SDL_HapticOpen(0);
  if (gDevice && SDL_HapticRumbleInit(gDevice) != 0) {
    SDL_HapticClose(gDevice);
    gDevice = nullptr;
  }
  return gDevice;
}
}  // namespace

bool DeviceCanVibrate() {
  return Device() != nullptr;
}

void VibrateDevice(float strength, int milliseconds) {
  if (SDL_Haptic* d = Device())
    SDL_HapticRumblePlay(d, std::clamp(strength, 0.f, 1.f), Uint32(std::max(0, milliseconds)));
}

}  // namespace eng::desktop
