// The on-screen movement joystick. A VirtualJoystick sits on a screen
// picture (the pad); a touch that begins on the pad drives it until that
// touch ends. Every joystick raises three events, each carrying its name and
// its axis value (x right, y up, each -1..1): move-start when the touch
// begins, move every frame while it is held, move-end when it is released.
#pragma once

#include <functional>
#include <string>

#include "platform/engine.h"

namespace touch {

struct JoystickMove {
  std::string name;  // the joystick's name ("Move_Turn_Joystick" for movement)
  eng::Vec2 axis{0.f};
};

using JoystickHandler = std::function<void(const JoystickMove&)>;

class VirtualJoystick : public eng::Component {
 public:
  std::string joystickName;         // "" = the object's name
  float radius = 90;                // canvas units of knob travel for full deflection
  float deadZone = 0.05f;           // axis values below this read 0
  eng::GameObject* knob = nullptr;  // moved with the finger (a child picture)
  // Optional turning with the horizontal axis: yaw of turnTarget, degrees per
  // second at full deflection (0 = off).
  eng::GameObject* turnTarget = nullptr;
  float turnSpeed = 0;
  // Desktop play: the arrow keys drive the joystick while no finger does.
  bool keyboard = false;

  const std::string& name() const;
  eng::Vec2 axis() const { return axis_; }
  bool held() const { return held_; }
  // Drives the joystick as a finger would (scenarios, tests): starts it if
  // released, then moves it to `axis`.
  void Drive(eng::Vec2 axis);
  void Release();

  // Subscriptions to every joystick's events; the id unsubscribes. Safe to
  // call from inside a handler.
  static int OnMoveStart(JoystickHandler handler);
  static int OnMove(JoystickHandler handler);
  static int OnMoveEnd(JoystickHandler handler);
  static void Unsubscribe(int id);

  void Update() override;
  void OnDisable() override;
  static void Describe(eng::TypeBuilder<VirtualJoystick>& t);

 private:
  void SetAxis(eng::Vec2 axis);
  void PlaceKnob();
  bool held_ = false;
  bool driven_ = false;  // by Drive rather than a touch
  bool keyHeld_ = false;
  int fingerId_ = -1;
  eng::Vec2 centre_{0.f};
  eng::Vec2 axis_{0.f};
};

}  // namespace touch
