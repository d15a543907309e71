// The scenario command `walk-to X Z [SECONDS]`: the player walks to a point
// on the ground as a player would, with one finger on the movement joystick
// (which always walks forward) and one dragging on the touch-look picture to
// turn. It takes effect over the next frames; the script waits and then
// checks where the player is.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/input/camera_rotation.h"
#include "game/mission/scenario_number.h"
#include "platform/engine.h"
#include "platform/touch_joystick.h"
#include "scenario/extensions.h"

namespace game {

class ScenarioWalk : public eng::Component {
 public:
  eng::Vec2 target{0.f};  // x, z on the ground
  float seconds = 30;     // gives up after this much game time
  void FixedUpdate() override { stepped_ = true; }
  void Update() override;
  void Stop(const std::string& why);  // lifts both fingers; logs `why` unless empty
  static void Describe(eng::TypeBuilder<ScenarioWalk>&) {}

 private:
  void Steer(const eng::ScreenPicture& area, float degrees, bool stepped);

  static constexpr int kStickFinger = 400;
  double deadline_ = -1;
  bool stickDown_ = false;
  int lookFinger_ = 410;
  int lookState_ = 0;  // 0 up, 1 just put down, 2 dragging
  bool stepped_ = false;
  eng::Vec2 lookStart_{0.f}, lookAt_{0.f}, stickAt_{0.f};
};

namespace {

constexpr float kArrived = 0.5f;   // metres from the point
constexpr float kAligned = 20.f;   // degrees off the way that still walk
constexpr float kDragLimit = 250;  // pixels a look finger travels before it is put down anew

using Args = std::vector<std::string>;

bool Number(const std::string& text, float* out) {
  return ScenarioNumber(text, out);
}

// A point of the look picture that a finger reaches: what the HUD shows over
// it (a pick-up prompt at the centre) would take the touch for itself.
eng::Vec2 FreePointOn(const eng::ScreenPicture& area) {
  eng::Rect r = area.PixelRect();
  const float spots[] = {0.5f, 0.35f, 0.65f, 0.2f, 0.8f};
  for (float fy : spots)
    for (float fx : spots) {
      eng::Vec2 p{r.x + r.w * fx, r.y + r.h * fy};
      if (eng::ui::HitTest(p) == &area) return p;
    }
  return r.Center();
}

std::string CheckWalk(const Args& a) {
  if (a.size() != 2 && a.size() != 3) return "expected \"walk-to X Z [SECONDS]\"";
  for (const std::string& w : a)
    if (!Number(w, nullptr)) return "\"" + w + "\" is not a number (walk-to X Z [SECONDS])";
  float s = 1;
  if (a.size() == 3 && (!Number(a[2], &s) || s <= 0)) return "the seconds must be above 0";
  return "";
}

touch::VirtualJoystick* Stick() {
  for (eng::Component* c :
       eng::FindComponentsOfType(eng::TypeOf<touch::VirtualJoystick>(), false)) {
    auto* j = static_cast<touch::VirtualJoystick*>(c);
    if (j->name() == "Move_Turn_Joystick") return j;
  }
  return nullptr;
}

scenario::ExtensionOutcome RunWalk(const Args& a) {
  if (!eng::FindWithTag("Player")) throw std::runtime_error("no active object tagged Player");
  if (!Stick()) throw std::runtime_error("no active joystick named Move_Turn_Joystick");
  if (!eng::FindObjectOfType<Camera_Rotation>())
    throw std::runtime_error("no active Camera_Rotation (touch-look picture) in the scene");
  // A new walk replaces one still under way.
  for (eng::Component* c : eng::FindComponentsOfType(eng::TypeOf<ScenarioWalk>(), false))
    static_cast<ScenarioWalk*>(c)->Stop("");
  eng::GameObject* o = eng::CreateObject("ScenarioWalk");
  auto* walk = o->AddComponent<ScenarioWalk>();
  Number(a[0], &walk->target.x);
  Number(a[1], &walk->target.y);
  if (a.size() == 3) Number(a[2], &walk->seconds);
  return {};
}

[[maybe_unused]] const bool g_registered =
    scenario::RegisterCommand("walk-to", {CheckWalk, RunWalk, false});

}  // namespace

void ScenarioWalk::Stop(const std::string& why) {
  if (stickDown_) eng::input::VirtualTouch(kStickFinger, false, stickAt_);
  if (lookState_ > 0) eng::input::VirtualTouch(lookFinger_, false, lookAt_);
  stickDown_ = false;
  lookState_ = 0;
  if (!why.empty()) eng::app::LogWarning(why);
  eng::Destroy(gameObject());
}

// Drags the look finger by the turn still owed. The dispatcher sees touches
// only in physics steps: a finger put down in a frame without one is put
// down again, as a `look` drag does.
void ScenarioWalk::Steer(const eng::ScreenPicture& area, float degrees, bool stepped) {
  switch (lookState_) {
    case 0:
      lookStart_ = lookAt_ = FreePointOn(area);
      eng::input::VirtualTouch(lookFinger_, true, lookAt_);
      lookState_ = 1;
      return;
    case 1:
      if (!stepped) {
        eng::input::VirtualTouch(lookFinger_, false, lookAt_);
        ++lookFinger_;
        lookState_ = 0;
        return;
      }
      lookState_ = 2;
      break;
    default:
      break;
  }
  if (std::fabs(lookAt_.x - lookStart_.x) > kDragLimit) {
    eng::input::VirtualTouch(lookFinger_, false, lookAt_);
    ++lookFinger_;
    lookState_ = 0;
    return;
  }
  // Turning right is a drag to the right. A step turns about two degrees a
  // pixel at the standard speed, and a frame without a step hands its drag
  // on to the next: small moves, corrected every frame, do not overshoot.
  float dx = std::clamp(degrees * 0.2f, -8.f, 8.f);
  if (std::fabs(dx) < 0.5f) return;
  lookAt_.x += dx;
  eng::input::VirtualTouch(lookFinger_, true, lookAt_);
}

void ScenarioWalk::Update() {
  const bool stepped = stepped_;
  stepped_ = false;
  const double now = eng::time::Time();
  if (deadline_ < 0) deadline_ = now + seconds;
  eng::GameObject* player = eng::FindWithTag("Player");
  touch::VirtualJoystick* stick = Stick();
  auto* look = eng::FindObjectOfType<Camera_Rotation>();
  auto* area = look ? look->GetComponent<eng::ScreenPicture>() : nullptr;
  if (!player || !stick || !area || !look->player)
    return Stop("walk-to: the player's controls went away");
  eng::Vec3 at = player->transform().position();
  eng::Vec2 way{target.x - at.x, target.y - at.z};
  float distance = glm::length(way);
  if (distance < kArrived) return Stop("");
  if (now > deadline_)
    return Stop("walk-to " + std::to_string(target.x) + " " + std::to_string(target.y) +
                ": gave up after " + std::to_string(seconds) + " s, " + std::to_string(distance) +
                " m away");
  eng::Vec3 f = look->player->transform().forward();
  eng::Vec2 ahead = glm::normalize(eng::Vec2(f.x, f.z) + eng::Vec2(1e-6f, 0.f));
  way /= distance;
  // How far the way lies clockwise of the heading, seen from above (from +z
  // towards +x), the way a drag to the right turns.
  float right = glm::degrees(std::atan2(ahead.y * way.x - ahead.x * way.y, glm::dot(ahead, way)));
  Steer(*area, right, stepped);
  const bool walk = std::fabs(right) < kAligned;
  if (walk && !stickDown_) {
    auto* pad = stick->GetComponent<eng::ScreenPicture>();
    if (!pad) return Stop("walk-to: the joystick has no pad picture");
    stickAt_ = pad->PixelRect().Center();
    eng::input::VirtualTouch(kStickFinger, true, stickAt_);
    stickDown_ = true;
  } else if (!walk && stickDown_) {
    eng::input::VirtualTouch(kStickFinger, false, stickAt_);
    stickDown_ = false;
  }
}
SF_COMPONENT(ScenarioWalk);

}  // namespace game
