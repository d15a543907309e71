/*
 * Drains the SDL event queue into a plain per-frame record, then adds polled state: cursor, mouse
 * buttons and controller. Mouse positions are scaled from screen coordinates to pixels, finger
 * positions from fractions of the window. The left button becomes a pointer with its own id, so
 * mouse and touch share one list. The open controller, the held mouse finger and the last mouse
 * position are file-level state that carries over between calls; the rumble functions use that
 * same controller and return false while none is open.
 */
#include "runtime/desktop/desktop_events.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "runtime/desktop/desktop_window.h"
#include "runtime/desktop/gyroscope.h"

namespace eng::desktop {
namespace {

// Controller state outlives a frame: the first controller plugged in is the
// one the player uses until it is unplugged.
SDL_GameController* gPad = nullptr;
// The instance id of the open controller, matched against removal events; -1 while none is open.
SDL_JoystickID gPadId = -1;
// Held mouse-as-finger, so focus loss can cancel it.
bool gMouseFingerDown = false;
// In pixels; gives the Cancel its position and stands in for the cursor while it is captured.
float gLastMouseX = 0, gLastMouseY = 0;

// Returns at once while a controller is open, so calling it every frame never swaps the player's
// controller. Joysticks that SDL has no controller mapping for are passed over, and a failed open
// moves on to the next.
void OpenFirstPad() {
  if (gPad) return;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    gPad = SDL_GameControllerOpen(i);
    if (gPad) {
      // Removal events name the instance id, not the index i, which can shift as devices come and
      // go.
      gPadId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gPad));
      return;
    }
  }
}

}  // namespace

bool PadCanRumble() {
  return gPad && SDL_GameControllerHasRumble(gPad);
}

bool RumblePad(float strength, int milliseconds) {
  if (!PadCanRumble()) return false;
  // Both motors get the same level: 0.5 becomes 32767 after truncation, and a strength above 1 is
  // held at 65535 so it can't overflow 16 bits.
  const auto level = Uint16(std::clamp(strength, 0.f, 1.f) * 65535.f);
  return SDL_GameControllerRumble(gPad, level, level, Uint32(std::max(0, milliseconds))) == 0;
}

namespace {

// Needs an open controller. A reading of 16384 is about 0.5, and with a dead zone of 0.12 it gives
// (0.5 - 0.12) / 0.88, about 0.43; full deflection still gives 1.
float Axis(SDL_GameControllerAxis axis, float deadZone) {
  float v = float(SDL_GameControllerGetAxis(gPad, axis)) / 32767.f;
  // SDL's range is -32768 to 32767, so the lowest reading would land just below -1.
  v = std::clamp(v, -1.f, 1.f);
  if (std::fabs(v) < deadZone) return 0;
  // Rescale so motion starts at 0 just past the dead zone.
  return (v - std::copysign(deadZone, v)) / (1.f - deadZone);
}

bool Button(SDL_GameControllerButton b) {
  return SDL_GameControllerGetButton(gPad, b) != 0;
}

void ReadPad(GamepadState& pad) {
  pad = {};
  if (!gPad) return;
  constexpr float kStick = 0.12f, kTrigger = 0.05f;
  pad.connected = true;
  pad.leftX = Axis(SDL_CONTROLLER_AXIS_LEFTX, kStick);
  pad.leftY = Axis(SDL_CONTROLLER_AXIS_LEFTY, kStick);
  pad.rightX = Axis(SDL_CONTROLLER_AXIS_RIGHTX, kStick);
  pad.rightY = Axis(SDL_CONTROLLER_AXIS_RIGHTY, kStick);
  pad.leftTrigger = std::max(0.f, Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, kTrigger));
  pad.rightTrigger = std::max(0.f, Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, kTrigger));
  pad.a = Button(SDL_CONTROLLER_BUTTON_A);
  pad.b = Button(SDL_CONTROLLER_BUTTON_B);
  pad.x = Button(SDL_CONTROLLER_BUTTON_X);
  pad.y = Button(SDL_CONTROLLER_BUTTON_Y);
  pad.leftShoulder = Button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
  pad.rightShoulder = Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
  pad.start = Button(SDL_CONTROLLER_BUTTON_START);
  pad.back = Button(SDL_CONTROLLER_BUTTON_BACK);
  pad.dpadUp = Button(SDL_CONTROLLER_BUTTON_DPAD_UP);
  pad.dpadDown = Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  pad.dpadLeft = Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  pad.dpadRight = Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
}

std::string KeyName(SDL_Keycode key) {
  std::string name = SDL_GetKeyName(key);
  // The cast matters because tolower is undefined for negative values, which a plain char can hold
  // for non-ASCII key names.
  for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

}  // namespace

void PumpEvents(DesktopWindow& window, InputFrameEvents& out) {
  out = InputFrameEvents{};
  const float sx = window.PixelScaleX(), sy = window.PixelScaleY();
  out.width = window.PixelWidth();
  out.height = window.PixelHeight();
  OpenFirstPad();
  out.gyroPresent = ReadGyroscope(out.gyro);

  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        out.quit = true;
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          // Window managers differ in what they report when the player
          // turns away: some send only the minimise or the hide, without
          // a focus change. Each of them pauses the game.
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
          case SDL_WINDOWEVENT_FOCUS_LOST:
            out.focusLost = true;
            // Several of these events may arrive together; clearing the flag keeps it to one
            // Cancel, and the later button release is then dropped as well.
            if (gMouseFingerDown) {
              out.pointers.push_back(
                  {PointerEvent::Cancel, kMouseId, gLastMouseX, gLastMouseY, 0, 0});
              gMouseFingerDown = false;
            }
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            out.focusGained = true;
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            out.resized = true;
            break;
          case SDL_WINDOWEVENT_CLOSE:
            out.quit = true;
            break;
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (e.key.repeat) break;
        out.keys.emplace_back(KeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
        break;
      case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        const float x = float(e.motion.x) * sx, y = float(e.motion.y) * sy;
        const float dx = float(e.motion.xrel) * sx, dy = float(e.motion.yrel) * sy;
        out.mouseDX += dx;
        out.mouseDY += dy;
        gLastMouseX = x;
        gLastMouseY = y;
        if (gMouseFingerDown) out.pointers.push_back({PointerEvent::Move, kMouseId, x, y, dx, dy});
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        const float x = float(e.button.x) * sx, y = float(e.button.y) * sy;
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        if (down == gMouseFingerDown) break;  // a release after focus loss already cancelled
        gMouseFingerDown = down;
        gLastMouseX = x;
        gLastMouseY = y;
        out.pointers.push_back(
            {down ? PointerEvent::Down : PointerEvent::Up, kMouseId, x, y, 0, 0});
        break;
      }
      case SDL_MOUSEWHEEL:
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        // A flipped wheel reports reversed signs, so negating keeps positive meaning away from the
        // user.
        out.wheel += e.wheel.preciseY * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Finger positions are normalised to the window.
        const float w = float(out.width), h = float(out.height);
        PointerEvent p;
        p.phase = e.type == SDL_FINGERDOWN ? PointerEvent::Down
                  : e.type == SDL_FINGERUP ? PointerEvent::Up
                                           : PointerEvent::Move;
        p.id = int64_t(e.tfinger.fingerId);
        // A finger at 0.25 across a 1280-pixel drawable lands at x = 320.
        p.x = e.tfinger.x * w;
        p.y = e.tfinger.y * h;
        p.dx = e.tfinger.dx * w;
        p.dy = e.tfinger.dy * h;
        out.pointers.push_back(p);
        break;
      }
      case SDL_CONTROLLERDEVICEADDED:
        OpenFirstPad();
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        // Removal of a controller that isn't in use changes nothing here. The handle must be null
        // before OpenFirstPad runs, which would otherwise return at once and not let a second
        // controller take over.
        if (gPad && e.cdevice.which == gPadId) {
          SDL_GameControllerClose(gPad);
          gPad = nullptr;
          gPadId = -1;
          OpenFirstPad();
        }
        break;
    }
  }

  int mx = 0, my = 0;
  const Uint32 buttons = SDL_GetMouseState(&mx, &my);
  if (window.PointerCaptured()) {
    // The cursor is parked while captured; report where it was last seen.
    out.mouseX = gLastMouseX;
    out.mouseY = gLastMouseY;
  } else {
    out.mouseX = float(mx) * sx;
    out.mouseY = float(my) * sy;
  }
  out.mouseLeft = (buttons & SDL_BUTTON_LMASK) != 0;
  out.mouseRight = (buttons & SDL_BUTTON_RMASK) != 0;
  // Comes last because the loop may have closed or replaced the controller.
  ReadPad(out.pad);
}

}  // namespace eng::desktop
