// The bot's hands: what it means to do this frame becomes fingers on the
// on-screen controls, exactly the touches a player makes (a thumb on the
// movement pad, a drag on the touch-look picture, taps and holds on the
// buttons), so the game cannot tell the bot from a person.
#pragma once

#include "game/input/camera_rotation.h"
#include "platform/engine.h"
#include "platform/shooter.h"
#include "platform/touch_joystick.h"

namespace game {

struct BotIntent {
  bool walk = false;
  bool sprint = false;
  float turnYaw = 0;    // degrees to turn the view this frame, right positive
  float turnPitch = 0;  // degrees added to the view's pitch (down positive)
  bool fire = false;
  bool aim = false;     // held: down the sights
  bool reload = false;  // a tap
  bool switchWeapon = false;
  bool jump = false;
};

class BotFingers {
 public:
  touch::VirtualJoystick* joystick = nullptr;
  Camera_Rotation* look = nullptr;
  shooter::ShooterInput* input = nullptr;

  void Apply(const BotIntent& intent);
  // Every finger off the screen.
  void LiftAll();
  // A tap on a screen picture: down now, up in the next Apply or Tap.
  void Tap(const eng::ScreenPicture& on);

 private:
  struct Finger {
    int id = 0;
    bool down = false;
    int frames = 0;  // held this many frames
    eng::Vec2 at{0.f};
  };
  void Put(Finger& f, eng::Vec2 at);
  void Lift(Finger& f);
  void Hold(Finger& f, bool want, const eng::ScreenPicture* on, bool stillPressed);
  void TapButton(Finger& f, bool want, const eng::ScreenPicture* on);
  void Move(const BotIntent& intent);
  void Look(const BotIntent& intent);

  Finger move_{601}, look_{602}, fire_{603}, aim_{604}, reload_{605}, switch_{607}, jump_{606},
      tap_{608};
  int lookAlt_ = 0;
  bool sprinting_ = false;
};

}  // namespace game
