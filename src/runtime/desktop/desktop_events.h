// SDL's events turned into plain data for one frame, in window pixels with
// the origin at the top left. The mouse's left button acts as a finger so
// the phone's touch controls work with a mouse.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace eng::desktop {

class DesktopWindow;

struct PointerEvent {
  enum Phase { Down, Move, Up, Cancel } phase = Down;
  int64_t id = 0;      // kMouseId for the mouse, otherwise the finger's id
  float x = 0, y = 0;  // window pixels, origin top-left
  // Relative motion in pixels; while the mouse is captured the cursor stays
  // put, so this is the only motion a Move carries.
  float dx = 0, dy = 0;
};
inline constexpr int64_t kMouseId = -1;

struct GamepadState {
  bool connected = false;
  // Sticks in -1..1 with y down as SDL reports it, a small dead zone removed;
  // triggers in 0..1.
  float leftX = 0, leftY = 0, rightX = 0, rightY = 0;
  float leftTrigger = 0, rightTrigger = 0;
  bool a = false, b = false, x = false, y = false;
  bool leftShoulder = false, rightShoulder = false;
  bool start = false, back = false;
  bool dpadUp = false, dpadDown = false, dpadLeft = false, dpadRight = false;
};

struct InputFrameEvents {
  std::vector<PointerEvent> pointers;
  float mouseX = 0, mouseY = 0;  // last known cursor position, pixels
  bool mouseLeft = false, mouseRight = false;
  float mouseDX = 0, mouseDY = 0;  // summed relative motion this frame, pixels
  float wheel = 0;                 // positive away from the user
  // Lowercased SDL key names ("w", "space", "escape", "f11", "left", "left
  // shift"); true = pressed. Auto-repeat is left out.
  std::vector<std::pair<std::string, bool>> keys;
  bool quit = false;
  bool focusLost = false, focusGained = false;
  bool resized = false;
  int width = 0, height = 0;  // drawable size in pixels
  GamepadState pad;
  // The device's gyroscope in screen axes (see eng::input::Gyroscope).
  bool gyroPresent = false;
  float gyro[3] = {0, 0, 0};
};

// Clears `out` and fills it with everything that happened since the last call.
void PumpEvents(DesktopWindow& window, InputFrameEvents& out);

// The rumble of the controller in use; false when there is none that rumbles.
bool PadCanRumble();
bool RumblePad(float strength, int milliseconds);

}  // namespace eng::desktop
