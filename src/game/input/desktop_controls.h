#pragma once

#include "game/input/camera_rotation.h"
#include "platform/engine.h"
#include "platform/shooter.h"
#include "platform/touch_joystick.h"

namespace game {

class GUI_Controller;

// Keyboard and mouse play on a desktop, done the phone's way: every frame
// the keys become the very touches a finger would make on the on-screen
// controls (a virtual finger on the joystick, a drag on the touch-look
// picture, a finger on each button), so the touch logic runs unchanged.
// See docs/controls.md for the key map.
class DesktopControls : public eng::Component {
 public:
  touch::VirtualJoystick* joystick = nullptr;
  Camera_Rotation* look = nullptr;
  shooter::ShooterInput* input = nullptr;
  GUI_Controller* hud = nullptr;
  float lookScale = 0.15f;       // finger pixels per mouse pixel
  float walkDeflection = 0.45f;  // of the joystick's travel; Shift pushes it fully (sprint)
  float padLookSpeed = 900;      // finger pixels per second at a controller's full right stick
  // Headless runs have no keyboard or mouse and leave the controls off;
  // scenarios switch them on to check what they do.
  bool inHeadless = false;

  void Update() override;
  void OnDisable() override;
  static void Describe(eng::TypeBuilder<DesktopControls>& t);

 private:
  struct Finger {
    int id = 0;
    bool down = false;
    int frames = 0;  // held this many frames
    eng::Vec2 at{0.f};
  };
  void Press(Finger& f, bool want, const eng::ScreenPicture* on, bool stillPressed);
  void Lift(Finger& f);
  void DriveJoystick(bool playing);
  void DriveLook(bool playing);
  Finger move_{101}, look_{102}, fire_{103}, aim_{104}, reload_{105}, jump_{106}, switch_{107};
  int lookAlt_ = 0;      // a fresh look finger after each re-centre
  eng::Vec2 owed_{0.f};  // look motion not yet made by a finger, in finger pixels (y up)
  bool resumed_ = true;  // the next look finger is the first after a panel
  bool captured_ = false;
  bool padStartHeld_ = false;
  int wheelFrames_ = 0;
};

}  // namespace game
