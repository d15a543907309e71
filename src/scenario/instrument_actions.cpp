// The runner's set-up and pointer commands beyond taps: hovering the mouse,
// turning its wheel, several fingers in one frame, the screen size, renaming
// and placing objects.
#include <iostream>

#include "app/host.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "runtime/headless/headless_backend.h"
#include "scenario/compare.h"
#include "scenario/runner.h"

namespace scenario {

namespace {

// The mouse is pointer -1: it enters and leaves pictures without a press.
constexpr int64_t kMouse = -1;

}  // namespace

void Runner::Hover(const Command& c) {
  eng::Vec2 at{c.x, c.y};
  if (!c.target.empty() && !ReachablePoint(c, Find(c.target).object, &at)) return;
  backend_.SetMouse(at);
  backend_.QueuePointer({eng::PointerEvent::Phase::Move, kMouse, at.x, at.y});
  Frames(1);
}

void Runner::QueueFinger(const FingerStep& f) {
  using Phase = eng::PointerEvent::Phase;
  switch (f.step) {
    case TouchStep::Begin:
      backend_.QueuePointer({Phase::Down, f.id, f.x, f.y});
      break;
    case TouchStep::Move:
      backend_.QueuePointer({Phase::Move, f.id, f.x, f.y});
      break;
    case TouchStep::Stay:
      break;
    case TouchStep::End:
      backend_.QueuePointer({Phase::Up, f.id, f.x, f.y});
      break;
  }
}

void Runner::Touches(const Command& c) {
  for (const FingerStep& f : c.fingers) QueueFinger(f);
  Frames(1);
}

// Test set-up, not a player's action: the object simply stands there from
// now on, and a character's capsule goes with it.
void Runner::Move(const Command& c) {
  eng::GameObject* o = Find(c.target).object;
  eng::Vec3 to{c.x, c.y, c.z};
  if (auto* character = o->GetComponent<eng::CharacterController>())
    character->Teleport(to);
  else
    o->transform().SetPosition(to);
}

void Runner::ActInstrument(const Command& c) {
  switch (c.verb) {
    case Verb::Hover:
      Hover(c);
      break;
    case Verb::Unhover: {
      // Off the window: whatever the mouse was over gets its exit.
      eng::Vec2 away{-1.f, -1.f};
      backend_.SetMouse(away);
      backend_.QueuePointer({eng::PointerEvent::Phase::Move, kMouse, away.x, away.y});
      Frames(1);
      break;
    }
    case Verb::Wheel:
      backend_.QueueWheel(float(c.number));
      Frames(1);
      break;
    case Verb::Screen:
      backend_.SetSize(int(c.w), int(c.h));
      Frames(1);
      break;
    case Verb::Rename:
      Find(c.target).object->SetName(c.name);
      break;
    case Verb::Move:
      Move(c);
      break;
    case Verb::Touches:
      Touches(c);
      break;
    default:
      break;
  }
}

}  // namespace scenario
