#include "game/autoplay/bot_fingers.h"

#include <algorithm>

#include "game/common/virtual_fingers.h"

namespace game {

namespace {
constexpr float kWalkDeflection = 0.4f;  // of the pad's travel: walking
constexpr float kSprintDeflection = 0.95f;
constexpr float kMaxFingerStep = 40;  // pixels a thumb drags in one frame

// Where a thumb comes down on the touch-look picture: its middle, or the
// first of a few points around it that no button covers.
eng::Vec2 FreeSpot(const eng::ScreenPicture& area) {
  const eng::Rect r = area.PixelRect();
  for (eng::Vec2 f : {eng::Vec2(0.5f, 0.5f),
                      {0.35f, 0.5f},
                      {0.65f, 0.5f},
                      {0.5f, 0.3f},
                      {0.5f, 0.7f},
                      {0.3f, 0.3f},
                      {0.7f, 0.7f}}) {
    const eng::Vec2 p{r.x + r.w * f.x, r.y + r.h * f.y};
    if (eng::ui::HitTest(p) == &area) return p;
  }
  return r.Center();
}
}  // namespace

void BotFingers::Put(Finger& f, eng::Vec2 at) {
  if (!f.down) f.frames = 0;
  f.at = at;
  f.down = true;
  eng::input::VirtualTouch(f.id, true, at);
}

void BotFingers::Lift(Finger& f) {
  if (!f.down) return;
  eng::input::VirtualTouch(f.id, false, f.at);
  f.down = false;
  f.frames = 0;
}

void BotFingers::LiftAll() {
  for (Finger* f : {&move_, &look_, &fire_, &aim_, &reload_, &switch_, &jump_, &tap_}) Lift(*f);
  sprinting_ = false;
}

void BotFingers::Tap(const eng::ScreenPicture& on) {
  if (tap_.down) return Lift(tap_);
  Put(tap_, FreeSpot(on));
}

// Any finger lifted anywhere lets go of the buttons, so a held button the
// game has let go of is pressed afresh.
void BotFingers::Hold(Finger& f, bool want, const eng::ScreenPicture* on, bool stillPressed) {
  if (!want || !on) return Lift(f);
  if (!f.down) return Put(f, on->PixelRect().Center());
  if (++f.frames > 2 && !stillPressed) Lift(f);
}

void BotFingers::TapButton(Finger& f, bool want, const eng::ScreenPicture* on) {
  if (f.down) return Lift(f);
  if (want && on) Put(f, on->PixelRect().Center());
}

void BotFingers::Move(const BotIntent& intent) {
  auto* pad = joystick ? Shown(joystick->GetComponent<eng::ScreenPicture>()) : nullptr;
  // After a sprint the weapon comes up only once the thumb is off the pad.
  const bool endSprint = sprinting_ && !intent.sprint;
  if (!pad || !intent.walk || endSprint) {
    sprinting_ = false;
    return Lift(move_);
  }
  const float sy = float(eng::app::ScreenHeight()) / eng::kCanvasHeight;
  const float deflection = intent.sprint ? kSprintDeflection : kWalkDeflection;
  const eng::Vec2 at = pad->PixelRect().Center() - eng::Vec2(0, joystick->radius * deflection * sy);
  if (!move_.down || at != move_.at) Put(move_, at);
  sprinting_ = intent.sprint;
}

void BotFingers::Look(const BotIntent& intent) {
  auto* area = look ? Shown(look->GetComponent<eng::ScreenPicture>()) : nullptr;
  if (!area) return Lift(look_);
  const eng::Rect r = area->PixelRect();
  if (!look_.down) {
    // A fresh id each time, so the game sees a new finger, not a jump.
    look_.id = 602 + 10 * (lookAlt_ ^= 1);
    return Put(look_, FreeSpot(*area));
  }
  ++look_.frames;
  // Touch look follows a finger by its place in the touch list; when that
  // is no longer ours, ours goes up and down again.
  if (look_.frames > 3 && look->touch2Watch != ListIndex(look_.at)) return Lift(look_);
  // The view turns by the finger's travel in each physics step.
  const float perPixel = look->rotateSpeed * eng::time::FixedDeltaTime() *
                         float(look->invertPitch ? look->invertPitch : 1);
  if (perPixel == 0) return;
  eng::Vec2 d{intent.turnYaw / perPixel, intent.turnPitch / -perPixel};  // y up
  d = glm::clamp(d, eng::Vec2(-kMaxFingerStep), eng::Vec2(kMaxFingerStep));
  if (std::abs(d.x) < 0.01f && std::abs(d.y) < 0.01f) return;
  const eng::Vec2 next = look_.at + eng::Vec2(d.x, -d.y);
  // Near the picture's edge, or about to slide onto a button drawn over it
  // (which would take the drag), the finger goes up to come down afresh.
  const eng::Rect inner{r.x + r.w * 0.1f, r.y + r.h * 0.1f, r.w * 0.8f, r.h * 0.8f};
  if (!inner.Contains(next) || eng::ui::HitTest(next) != area) return Lift(look_);
  Put(look_, next);
}

void BotFingers::Apply(const BotIntent& intent) {
  if (tap_.down) Lift(tap_);
  Move(intent);
  Look(intent);
  if (!input) return;
  Hold(fire_, intent.fire, Shown(input->firebtn_GUI), input->fireHold);
  Hold(aim_, intent.aim, Shown(input->zoombtn_GUI), input->zoomHold);
  TapButton(reload_, intent.reload, Shown(input->reloadbtn_GUI));
  TapButton(switch_, intent.switchWeapon, Shown(input->switchbtn_GUI));
  TapButton(jump_, intent.jump, Shown(input->jumpbtn_GUI));
}

}  // namespace game
