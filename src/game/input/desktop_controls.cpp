#include "game/input/desktop_controls.h"

#include <algorithm>

#include "game/common/virtual_fingers.h"
#include "game/input/bindings.h"
#include "game/input/control_settings.h"
#include "game/input/controls_page.h"
#include "game/mission/gui_controller.h"

namespace game {

namespace {
using eng::input::Key;
}  // namespace

void DesktopControls::Lift(Finger& f) {
  if (!f.down) return;
  eng::input::VirtualTouch(f.id, false, f.at);
  f.down = false;
  f.frames = 0;
}

// A button finger stays down while `want` holds. Any finger lifted anywhere
// releases the phone's buttons, so one the game let go of while the key is
// still held is pressed afresh.
void DesktopControls::Press(Finger& f, bool want, const eng::ScreenPicture* on, bool stillPressed) {
  if (!want || !on) return Lift(f);
  if (!f.down) {
    f.at = on->PixelRect().Center();
    eng::input::VirtualTouch(f.id, true, f.at);
    f.down = true;
    f.frames = 0;
    return;
  }
  if (++f.frames > 2 && !stillPressed) Lift(f);
}

void DesktopControls::DriveJoystick(bool playing) {
  auto* pad = joystick ? Shown(joystick->GetComponent<eng::ScreenPicture>()) : nullptr;
  // The arrow keys walk too, whatever the walking keys are bound to.
  eng::Vec2 dir{
      float(BindingHeld(kBindRight) || Key("right")) - float(BindingHeld(kBindLeft) || Key("left")),
      float(BindingHeld(kBindBack) || Key("down")) - float(BindingHeld(kBindForward) || Key("up"))};
  const auto& gamepad = eng::input::GetGamepad();
  // A controller's stick pushes the finger as far as the stick goes.
  float deflection = 0;
  if (dir == eng::Vec2(0.f) && gamepad.connected && glm::length(gamepad.leftStick) > 0.2f) {
    dir = {gamepad.leftStick.x, -gamepad.leftStick.y};
    deflection = std::min(1.f, glm::length(gamepad.leftStick));
  }
  if (!playing || !pad || dir == eng::Vec2(0.f)) return Lift(move_);
  const float sx = float(eng::app::ScreenWidth()) / eng::kCanvasWidth;
  const float sy = float(eng::app::ScreenHeight()) / eng::kCanvasHeight;
  const bool sprint = BindingHeld(kBindSprint) || Key("right shift");
  if (deflection == 0) deflection = sprint ? 1.f : walkDeflection;
  const eng::Vec2 offset = glm::normalize(dir) * joystick->radius * deflection * eng::Vec2(sx, sy);
  move_.at = pad->PixelRect().Center() + offset;
  eng::input::VirtualTouch(move_.id, true, move_.at);
  move_.down = true;
}

void DesktopControls::DriveLook(bool playing) {
  auto* area = look ? Shown(look->GetComponent<eng::ScreenPicture>()) : nullptr;
  if (!playing || !area) {
    owed_ = eng::Vec2(0.f);
    return Lift(look_);
  }
  // The touch look scales every drag by the touch sensitivity; the mouse
  // answers to its own. Motion made while a finger is put down afresh is
  // owed to the next one, so no frame of a turn is lost; but the frame that
  // captures the pointer after a panel saw the pointer move over the panel.
  if (resumed_)
    owed_ = eng::Vec2(0.f);
  else
    owed_ += eng::input::MouseDelta() * lookScale * MouseOverTouch();  // y up
  resumed_ = false;
  const auto& gamepad = eng::input::GetGamepad();
  if (gamepad.connected && glm::length(gamepad.rightStick) > 0.15f)
    owed_ += gamepad.rightStick * padLookSpeed * eng::time::UnscaledDeltaTime();
  const eng::Rect r = area->PixelRect();
  if (!look_.down) {
    look_.id = 102 + 10 * (lookAlt_ ^= 1);
    look_.at = r.Center();
    eng::input::VirtualTouch(look_.id, true, look_.at);
    look_.down = true;
    look_.frames = 0;
    return;
  }
  // Touch look follows a touch by its place in the touch list: a finger
  // that began where no physics step saw it, a mouse click that began a
  // touch of its own, or fingers lifted before ours all leave it following
  // something else. Then ours is lifted and put down afresh.
  if (++look_.frames > 3 && look->touch2Watch != ListIndex(look_.at)) return Lift(look_);
  // Until the touch look follows the new finger its motion would be lost.
  if (owed_ == eng::Vec2(0.f) || look->touch2Watch != ListIndex(look_.at)) return;
  // The finger goes as far as the picture's inner part allows, and only over
  // the part no other control covers (a finger on a button is the button's,
  // not a look); there it is lifted and put down in the middle, and moves on
  // from there.
  const eng::Rect inner{r.x + r.w * 0.1f, r.y + r.h * 0.1f, r.w * 0.8f, r.h * 0.8f};
  const eng::Vec2 from = look_.at, want = from + eng::Vec2(owed_.x, -owed_.y);
  const eng::Vec2 to{std::clamp(want.x, inner.x, inner.x + inner.w),
                     std::clamp(want.y, inner.y, inner.y + inner.h)};
  const int steps = std::clamp(int(glm::length(to - from) / 8.f), 1, 64);
  eng::Vec2 reach = from;
  for (int i = 1; i <= steps; ++i) {
    const eng::Vec2 p = from + (to - from) * (float(i) / float(steps));
    if (eng::ui::HitTest(p) != area) break;
    reach = p;
  }
  if (reach == from) return Lift(look_);
  owed_ -= eng::Vec2(reach.x - from.x, from.y - reach.y);
  look_.at = reach;
  eng::input::VirtualTouch(look_.id, true, look_.at);
}

void DesktopControls::Update() {
  if (eng::app::IsHeadless() && !inHeadless) return;
  const auto& gamepad = eng::input::GetGamepad();
  const bool startPressed = gamepad.start && !padStartHeld_;
  padStartHeld_ = gamepad.start;
  const bool back = eng::input::BackKeyDown();
  if ((back || startPressed) && hud) {
    // Over the pause panel the back key is the Controls page's (it goes
    // back a screen at a time) before it resumes the mission.
    if (hud->controlsPage && (hud->controlsPage->Up() || hud->controlsPage->TookBackKey()))
      hud->controlsPage->Back();
    else if (back)
      hud->BackKey();
    else if (hud->PauseShown())
      hud->PauseGame();
    else if (hud->pause)
      hud->ResumeGame();
  }
  const bool playing = GUI_Controller::resume && eng::time::TimeScale() > 0;
  if (!playing) resumed_ = true;
  // On a touch screen with no mouse (a phone's browser) the held look finger
  // and the captured pointer would only take the player's own look drags.
  const bool mouseLook = !eng::app::TouchFirst();
  const bool wantCapture = mouseLook && playing && look && look->isActiveAndEnabled();
  if (wantCapture != captured_) {
    eng::input::SetPointerCaptured(wantCapture);
    captured_ = wantCapture;
  }
  DriveJoystick(playing);
  DriveLook(mouseLook && playing);
  if (!input) return;
  if (eng::input::MouseWheel() != 0) wheelFrames_ = 2;
  const bool wheel = wheelFrames_ > 0;
  if (wheelFrames_ > 0) --wheelFrames_;
  auto both = [](int key, int pad) { return BindingPressed(key) || BindingHeld(pad); };
  Press(fire_, playing && both(kBindFire, kPadFire), Shown(input->firebtn_GUI), input->fireHold);
  Press(aim_, playing && both(kBindAim, kPadAim), Shown(input->zoombtn_GUI), input->zoomHold);
  Press(reload_, playing && both(kBindReload, kPadReload), Shown(input->reloadbtn_GUI), true);
  Press(jump_, playing && both(kBindJump, kPadJump), Shown(input->jumpbtn_GUI), true);
  // The right shoulder switches weapons too while nothing else is bound to it.
  const bool shoulder = gamepad.rightShoulder && !PadButtonBound("right shoulder");
  Press(switch_, playing && (both(kBindSwitch, kPadSwitch) || wheel || shoulder),
        Shown(input->switchbtn_GUI), true);
}

void DesktopControls::OnDisable() {
  for (Finger* f : {&move_, &look_, &fire_, &aim_, &reload_, &jump_, &switch_}) Lift(*f);
  if (captured_) eng::input::SetPointerCaptured(false);
  captured_ = false;
}

void DesktopControls::Describe(eng::TypeBuilder<DesktopControls>& t) {
  t.Field("joystick", &DesktopControls::joystick)
      .Field("look", &DesktopControls::look)
      .Field("input", &DesktopControls::input)
      .Field("hud", &DesktopControls::hud)
      .Field("lookScale", &DesktopControls::lookScale)
      .Field("padLookSpeed", &DesktopControls::padLookSpeed)
      .Field("walkDeflection", &DesktopControls::walkDeflection)
      .Field("inHeadless", &DesktopControls::inHeadless);
}
SF_COMPONENT(DesktopControls);

}  // namespace game
