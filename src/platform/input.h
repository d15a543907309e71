// Touches (the mouse acts as one), the back key and the desktop's keys.
// Touch positions are in window pixels with y growing upwards, origin
// bottom-left, as a phone reports them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace eng::input {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position{0.f};
  Vec2 deltaPosition{0.f};  // since the last frame
  TouchPhase phase = TouchPhase::Began;
};

int TouchCount();
Touch GetTouch(int index);
const std::vector<Touch>& Touches();

// The phone's back key (Escape on a desktop).
bool BackKey();      // held
bool BackKeyDown();  // went down this frame

// Keys by lowercase name ("w", "space", "escape", "f11", ...).
bool Key(std::string_view name);
bool KeyDown(std::string_view name);
bool KeyUp(std::string_view name);
// The keys that went down this frame, by name (rebinding asks for "any key").
const std::vector<std::string>& KeysPressed();

Vec2 MousePosition();          // pixels, y up
bool MouseButton(int button);  // 0 left, 1 right
float MouseWheel();
// Mouse motion this frame in pixels (x right, y up); also while the pointer
// is captured for mouse look.
Vec2 MouseDelta();
// Captures the pointer for mouse look (desktop), or releases it.
void SetPointerCaptured(bool captured);

// Vibration: the phone's, or the rumble of the game controller in use.
// Where neither exists Vibrate does nothing. Headless runs stand in for a
// phone that can vibrate.
bool CanVibrate();
void Vibrate(float strength, float seconds);  // strength 0..1

// The first game controller, if one is connected. Sticks in -1..1 with y
// up; triggers in 0..1.
struct Gamepad {
  bool connected = false;
  Vec2 leftStick{0.f}, rightStick{0.f};
  float leftTrigger = 0, rightTrigger = 0;
  bool a = false, b = false, x = false, y = false;
  bool leftShoulder = false, rightShoulder = false, start = false, back = false;
};
const Gamepad& GetGamepad();

// The device's gyroscope, as the player holds the screen: rates in radians
// per second about the screen's horizontal axis (x, positive tilts the view
// down), its vertical axis (y, positive turns it right) and the axis out of
// the screen (z). Absent on most desktops.
struct Gyroscope {
  bool present = false;
  Vec3 rate{0.f};
};
const Gyroscope& GetGyroscope();
// A gyroscope the game stands in for the device's (scenarios, tests), from
// the next frame on, until called with present = false.
void VirtualGyroscope(bool present, Vec3 rate);

// Touches the game makes itself: desktop controls stand in for fingers this
// way, so the game's touch logic runs unchanged. A virtual finger goes down,
// moves or lifts at a window pixel (origin top-left) and reaches the game in
// the next frame exactly as a real finger would.
void VirtualTouch(int id, bool down, Vec2 pixelTopLeft);
// Whether a person touched, clicked, moved the mouse, pressed a key or used
// the controller in this frame; the game's own virtual fingers do not count.
bool PlayerActed();

// Whether the player is playing with fingers on the screen: true after a
// finger went down, false after a key, the mouse or a game controller was
// used (the game's virtual fingers count as neither). Before any input it
// is true on a touch screen and in headless runs (they stand in for a
// phone), false on a desktop.
bool TouchInUse();

}  // namespace eng::input
