/*
 * Turns a finger, the arrow keys or calls to Drive into one axis of length at most 1, moves the
 * knob picture to match and raises start, move and end events. held_ says that the stick is taken;
 * driven_, keyHeld_ and fingerId_ say by what. Update follows the source and raises a move event
 * each frame while held, and Release puts everything back to rest. Subscriptions are not tied to
 * one stick, so a handler tells sticks apart by the name in the event.
 */
#include <algorithm>
#include <cmath>

#include "platform/touch_joystick.h"
#include "touchcontrols/joystick_events.h"

namespace touch {

namespace {
// Touches come with y up from the bottom; pictures are placed from the top.
eng::Vec2 TopLeft(eng::Vec2 touch) {
  // On a screen 1080 high, a touch at y 1000 becomes 80.
  return {touch.x, float(eng::app::ScreenHeight()) - touch.y};
}
}  // namespace

const std::string& VirtualJoystick::name() const {
  return joystickName.empty() ? gameObject()->name() : joystickName;
}

int VirtualJoystick::OnMoveStart(JoystickHandler h) {
  return events::Subscribe(events::kMoveStart, std::move(h));
}
int VirtualJoystick::OnMove(JoystickHandler h) {
  return events::Subscribe(events::kMove, std::move(h));
}
int VirtualJoystick::OnMoveEnd(JoystickHandler h) {
  return events::Subscribe(events::kMoveEnd, std::move(h));
}
void VirtualJoystick::Unsubscribe(int id) {
  events::Unsubscribe(id);
}

void VirtualJoystick::SetAxis(eng::Vec2 a) {
  float len = glm::length(a);
  // The length is limited before the dead zone is applied: (3, 4) becomes (0.6, 0.8). The dead
  // zone then works on each axis alone, so with 0.1 an axis of (0.05, 0.9) becomes (0, 0.9).
  if (len > 1) a /= len;
  if (std::abs(a.x) < deadZone) a.x = 0;
  if (std::abs(a.y) < deadZone) a.y = 0;
  axis_ = a;
}

// Once driven, the stick ignores fingers until Release. One already held by a finger is taken over
// without a second start event.
void VirtualJoystick::Drive(eng::Vec2 a) {
  if (!held_) {
    held_ = true;
    driven_ = true;
    fingerId_ = -1;
    axis_ = eng::Vec2(0.f);
    events::Raise(events::kMoveStart, {name(), axis_});
  }
  driven_ = true;
  SetAxis(a);
}

void VirtualJoystick::Release() {
  // Gives one end event per hold, so OnDisable can call this on a resting stick without raising
  // anything.
  if (!held_) return;
  held_ = false;
  driven_ = false;
  keyHeld_ = false;
  fingerId_ = -1;
  axis_ = eng::Vec2(0.f);
  PlaceKnob();
  // Raised last, so a handler finds the stick already at rest and may drive it again.
  events::Raise(events::kMoveEnd, {name(), axis_});
}

void VirtualJoystick::OnDisable() {
  Release();
}

void VirtualJoystick::PlaceKnob() {
  if (!knob) return;
  // The axis points up and pictures count downwards: (0, 1) with radius 50 places the knob at (0,
  // -50).
  if (auto* r = knob->GetComponent<eng::UIRect>()) r->pos = eng::Vec2(axis_.x, -axis_.y) * radius;
}

void VirtualJoystick::Update() {
  auto* pad = GetComponent<eng::ScreenPicture>();
  // Pixels per canvas unit, needed because radius is in canvas units and touches are in pixels.
  float sx = float(eng::app::ScreenWidth()) / eng::kCanvasWidth;
  float sy = float(eng::app::ScreenHeight()) / eng::kCanvasHeight;
  const auto& touches = eng::input::Touches();

  if (held_ && !driven_ && !keyHeld_) {
    // Follow our finger; its end (or its disappearance) releases the stick.
    auto it = std::find_if(touches.begin(), touches.end(),
                           [&](const eng::input::Touch& t) { return t.fingerId == fingerId_; });
    if (it == touches.end() || it->phase == eng::input::TouchPhase::Ended ||
        it->phase == eng::input::TouchPhase::Canceled) {
      Release();
    } else {
      eng::Vec2 d = TopLeft(it->position) - centre_;
      // With radius 100 and a scale of 1.5, a finger 75 pixels to the right gives 0.5. The y is
      // negated to make up positive again.
      SetAxis({d.x / (radius * sx), -d.y / (radius * sy)});
    }
  } else if (!held_ && pad) {
    for (const auto& t : touches) {
      // Only a new touch can take the stick; a finger sliding onto the pad from elsewhere does
      // not.
      if (t.phase != eng::input::TouchPhase::Began) continue;
      eng::Vec2 p = TopLeft(t.position);
      if (!pad->HitTest(p)) continue;
      held_ = true;
      fingerId_ = t.fingerId;
      // The centre is that of the pad, not of the touch, so a touch off the middle deflects the
      // stick at once.
      centre_ = pad->PixelRect().Center();
      axis_ = eng::Vec2(0.f);
      events::Raise(events::kMoveStart, {name(), axis_});
      eng::Vec2 d = p - centre_;
      SetAxis({d.x / (radius * sx), -d.y / (radius * sy)});
      break;
    }
  }

  // Keys may act only when the stick is free or already theirs. Opposite keys cancel to zero,
  // which releases the stick like letting go.
  if (keyboard && (!held_ || keyHeld_)) {
    eng::Vec2 k{float(eng::input::Key("right")) - float(eng::input::Key("left")),
                float(eng::input::Key("up")) - float(eng::input::Key("down"))};
    if (k != eng::Vec2(0.f)) {
      if (!held_) {
        held_ = true;
        keyHeld_ = true;
        axis_ = eng::Vec2(0.f);
        events::Raise(events::kMoveStart, {name(), axis_});
      }
      SetAxis(k);
    } else if (keyHeld_) {
      Release();
    }
  }

  // Also ends a frame in which the stick was released, so no move event follows the end event.
  if (!held_) return;
  PlaceKnob();
  if (turnTarget && turnSpeed != 0 && axis_.x != 0) {
    eng::Vec3 e = turnTarget->transform().eulerAngles();
    // turnSpeed is in degrees per second at full deflection: 120 with the axis at 0.5 turns 60
    // degrees in a second.
    e.y += axis_.x * turnSpeed * eng::time::DeltaTime();
    turnTarget->transform().SetEulerAngles(e);
  }
  events::Raise(events::kMove, {name(), axis_});
}

void VirtualJoystick::Describe(eng::TypeBuilder<VirtualJoystick>& t) {
  t.Field("joystickName", &VirtualJoystick::joystickName)
      .Field("radius", &VirtualJoystick::radius)
      .Field("deadZone", &VirtualJoystick::deadZone)
      .Field("knob", &VirtualJoystick::knob)
      .Field("turnTarget", &VirtualJoystick::turnTarget)
      .Field("turnSpeed", &VirtualJoystick::turnSpeed)
      .Field("keyboard", &VirtualJoystick::keyboard)
      .Method("Release", &VirtualJoystick::Release);
}
SF_COMPONENT(VirtualJoystick);

}  // namespace touch
