// Scenario commands of the missions. They act through the game's real input
// path (virtual fingers on the on-screen controls) or the framework's own
// damage handling, and take effect from the next frame on, so a script
// follows them with `frames` or `wait`:
//   joystick X Y | joystick release   drive the movement joystick
//   look DX DY [from X Y]             drag on the touch-look picture (pixels, y up),
//                                     from its centre or from window pixel X Y
//   hold fire|aim|jump|reload|switch  a finger down on that on-screen button
//   release fire|aim|jump|reload|switch
//   kill-enemies N                    the N enemies nearest the player die
//   damage-player AMOUNT
//   enemies-near N METRES             the N enemies nearest the player stand
//                                     in an arc that far in front of him
//   expect layer PATH LAYER           the active object at PATH is on that layer
//   expect tagged TAG OP N            how many active objects carry TAG
//   expect exists PATH true|false     whether an active object is at PATH
#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/input/camera_rotation.h"
#include "game/mission/scenario_number.h"
#include "platform/engine.h"
#include "platform/shooter.h"
#include "platform/touch_joystick.h"
#include "scenario/extensions.h"

namespace game {

// Runs one `look` drag over the next frames. The touch dispatcher works in
// physics steps, and a frame of 1/60 s sometimes has none: a begin that no
// step saw is made again, and after the move the finger rests until a step
// has turned by it, so the drag always lands exactly once.
class ScenarioLookDrag : public eng::Component {
 public:
  eng::Vec2 delta{0.f};  // window pixels, y down
  bool fromSet = false;  // the finger starts at `from` rather than the picture's centre
  eng::Vec2 from{0.f};   // window pixels, origin top-left
  void FixedUpdate() override { stepped_ = true; }
  void Update() override;
  static void Describe(eng::TypeBuilder<ScenarioLookDrag>&) {}

 private:
  int state_ = 0;
  int id_ = 300;
  int tries_ = 0;
  bool stepped_ = false;
  eng::Vec2 at_{0.f};
};

namespace {
using Args = std::vector<std::string>;
using Outcome = scenario::ExtensionOutcome;

bool Number(const std::string& text, float* out) {
  return ScenarioNumber(text, out);
}

std::string NeedNumbers(const Args& a, size_t n, const std::string& form) {
  if (a.size() != n) return "expected \"" + form + "\"";
  for (const std::string& w : a)
    if (!Number(w, nullptr)) return "\"" + w + "\" is not a number (" + form + ")";
  return "";
}

const char* const kButtons[] = {"fire", "aim", "jump", "reload", "switch"};

int ButtonIndex(const std::string& name) {
  for (int i = 0; i < 5; ++i)
    if (name == kButtons[i]) return i;
  return -1;
}

const eng::ScreenPicture* ButtonPicture(int index) {
  auto* input = eng::FindObjectOfType<shooter::ShooterInput>();
  if (!input)
    throw std::runtime_error("no active ShooterInput in the scene (is the player shown?)");
  const eng::ScreenPicture* pictures[] = {input->firebtn_GUI, input->zoombtn_GUI,
                                          input->jumpbtn_GUI, input->reloadbtn_GUI,
                                          input->switchbtn_GUI};
  const eng::ScreenPicture* p = pictures[index];
  if (!p)
    throw std::runtime_error(std::string("ShooterInput has no ") + kButtons[index] + " button");
  return p;
}

touch::VirtualJoystick* MovementJoystick() {
  for (eng::Component* c :
       eng::FindComponentsOfType(eng::TypeOf<touch::VirtualJoystick>(), false)) {
    auto* j = static_cast<touch::VirtualJoystick*>(c);
    if (j->name() == "Move_Turn_Joystick") return j;
  }
  throw std::runtime_error("no active joystick named Move_Turn_Joystick");
}

std::string CheckJoystick(const Args& a) {
  if (a.size() == 1 && a[0] == "release") return "";
  return NeedNumbers(a, 2, "joystick X Y\" or \"joystick release");
}

Outcome RunJoystick(const Args& a) {
  touch::VirtualJoystick* j = MovementJoystick();
  if (a[0] == "release") {
    j->Release();
    return {};
  }
  float x = 0, y = 0;
  Number(a[0], &x);
  Number(a[1], &y);
  j->Drive({x, y});
  return {};
}

std::string CheckLook(const Args& a) {
  const char* form = "look DX DY\" or \"look DX DY from X Y";
  if (a.size() == 5 && a[2] == "from") {
    Args numbers{a[0], a[1], a[3], a[4]};
    return NeedNumbers(numbers, 4, form);
  }
  return NeedNumbers(a, 2, form);
}

Outcome RunLook(const Args& a) {
  float dx = 0, dy = 0;
  Number(a[0], &dx);
  Number(a[1], &dy);
  if (!eng::FindObjectOfType<Camera_Rotation>())
    throw std::runtime_error("no active Camera_Rotation (touch-look picture) in the scene");
  eng::GameObject* o = eng::CreateObject("ScenarioLookDrag");
  auto* drag = o->AddComponent<ScenarioLookDrag>();
  drag->delta = {dx, -dy};
  if (a.size() == 5) {
    drag->fromSet = true;
    Number(a[3], &drag->from.x);
    Number(a[4], &drag->from.y);
  }
  return {};
}

std::string CheckButton(const Args& a) {
  if (a.size() != 1 || ButtonIndex(a[0]) < 0)
    return "expected one of fire, aim, jump, reload, switch";
  return "";
}

Outcome Finger(const Args& a, bool down) {
  const int index = ButtonIndex(a[0]);
  const eng::ScreenPicture* p = ButtonPicture(index);
  if (down && !p->isActiveAndEnabled())
    return {false, std::string("the ") + a[0] + " button to be shown", "it is hidden"};
  eng::input::VirtualTouch(200 + index, down, p->PixelRect().Center());
  return {};
}

// The living enemies, nearest the player first.
std::vector<shooter::ShooterEnemy*> AliveByDistance(eng::Vec3 from) {
  std::vector<shooter::ShooterEnemy*> alive;
  for (shooter::ShooterEnemy* e : shooter::ShooterEnemy::All())
    if (!e->dead) alive.push_back(e);
  std::sort(alive.begin(), alive.end(), [&](auto* l, auto* r) {
    return glm::distance(l->transform().position(), from) <
           glm::distance(r->transform().position(), from);
  });
  return alive;
}

Outcome RunKillEnemies(const Args& a) {
  float n = 0;
  Number(a[0], &n);
  eng::Vec3 from{0.f};
  if (eng::GameObject* player = eng::FindWithTag("Player")) from = player->transform().position();
  std::vector<shooter::ShooterEnemy*> alive = AliveByDistance(from);
  if (int(alive.size()) < int(n))
    return {false, std::to_string(int(n)) + " enemies alive to kill", std::to_string(alive.size())};
  for (int i = 0; i < int(n); ++i) alive[i]->ApplyDamage(alive[i]->hitPoints + 1000, from);
  return {};
}

// A firefight at once, for checks of how loud or busy one gets.
Outcome RunEnemiesNear(const Args& a) {
  float n = 0, metres = 0;
  Number(a[0], &n);
  Number(a[1], &metres);
  eng::GameObject* player = eng::FindWithTag("Player");
  if (!player) throw std::runtime_error("no active player (is the player shown?)");
  const eng::Transform& t = player->transform();
  std::vector<shooter::ShooterEnemy*> alive = AliveByDistance(t.position());
  if (int(alive.size()) < int(n))
    return {false, std::to_string(int(n)) + " enemies alive", std::to_string(alive.size())};
  eng::Vec3 ahead = t.forward();
  ahead.y = 0;
  ahead = glm::length(ahead) > 1e-4f ? glm::normalize(ahead) : eng::Vec3(0, 0, 1);
  for (int i = 0; i < int(n); ++i) {
    // Spread over 80 degrees across the view.
    const float turn = n > 1 ? glm::radians(-40.f + 80.f * float(i) / (n - 1)) : 0.f;
    const eng::Vec3 dir = glm::angleAxis(turn, eng::Vec3(0, 1, 0)) * ahead;
    alive[size_t(i)]->transform().SetPosition(t.position() + dir * metres);
  }
  return {};
}

Outcome RunDamagePlayer(const Args& a) {
  float amount = 0;
  Number(a[0], &amount);
  auto* player = eng::FindObjectOfType<shooter::ShooterPlayer>();
  if (!player) throw std::runtime_error("no active ShooterPlayer (is the player shown?)");
  player->ApplyDamage(amount);
  return {};
}

std::string CheckLayer(const Args& a) {
  if (a.size() != 2) return "expected \"expect layer PATH LAYER\"";
  if (eng::LayerFromName(a[1]) < 0) return "no layer named \"" + a[1] + "\"";
  return "";
}

Outcome RunExpectLayer(const Args& a) {
  eng::GameObject* o = eng::FindObject(a[0]);
  if (!o) throw std::runtime_error("no active object " + a[0]);
  std::string got = eng::LayerName(o->layer());
  return {got == a[1], a[0] + " on layer " + a[1],
          got.empty() ? "layer " + std::to_string(o->layer()) : got};
}

const char* const kOps[] = {"==", "!=", "<", "<=", ">", ">="};

std::string CheckTagged(const Args& a) {
  if (a.size() != 3 || std::find(std::begin(kOps), std::end(kOps), a[1]) == std::end(kOps) ||
      !Number(a[2], nullptr))
    return "expected \"expect tagged TAG OP N\" (OP one of == != < <= > >=)";
  return "";
}

Outcome RunExpectTagged(const Args& a) {
  float want = 0;
  Number(a[2], &want);
  const int got = int(eng::FindGameObjectsWithTag(a[0]).size());
  const std::string& op = a[1];
  const bool ok = op == "=="   ? got == want
                  : op == "!=" ? got != want
                  : op == "<"  ? got < want
                  : op == "<=" ? got <= want
                  : op == ">"  ? got > want
                               : got >= want;
  return {ok, "objects tagged " + a[0] + " " + op + " " + a[2], std::to_string(got)};
}

std::string CheckExists(const Args& a) {
  if (a.size() != 2 || (a[1] != "true" && a[1] != "false"))
    return "expected \"expect exists PATH true|false\"";
  return "";
}

Outcome RunExpectExists(const Args& a) {
  const bool want = a[1] == "true";
  eng::GameObject* o = eng::FindObject(a[0]);
  const bool there = o && !o->pendingDestroy();
  return {there == want, a[0] + (want ? " to exist" : " to be gone"),
          there ? "it is there" : "nothing there"};
}

[[maybe_unused]] const bool g_registered =
    scenario::RegisterCommand("expect layer", {CheckLayer, RunExpectLayer, true}) &&
    scenario::RegisterCommand("expect tagged", {CheckTagged, RunExpectTagged, true}) &&
    scenario::RegisterCommand("expect exists", {CheckExists, RunExpectExists, true}) &&
    scenario::RegisterCommand("joystick", {CheckJoystick, RunJoystick, false}) &&
    scenario::RegisterCommand("look", {CheckLook, RunLook, false}) &&
    scenario::RegisterCommand(
        "hold", {CheckButton, [](const Args& a) { return Finger(a, true); }, false}) &&
    scenario::RegisterCommand(
        "release", {CheckButton, [](const Args& a) { return Finger(a, false); }, false}) &&
    scenario::RegisterCommand("kill-enemies",
                              {[](const Args& a) { return NeedNumbers(a, 1, "kill-enemies N"); },
                               RunKillEnemies, false}) &&
    scenario::RegisterCommand(
        "enemies-near", {[](const Args& a) { return NeedNumbers(a, 2, "enemies-near N METRES"); },
                         RunEnemiesNear, false}) &&
    scenario::RegisterCommand(
        "damage-player", {[](const Args& a) { return NeedNumbers(a, 1, "damage-player AMOUNT"); },
                          RunDamagePlayer, false});
}  // namespace

void ScenarioLookDrag::Update() {
  const bool stepped = stepped_;
  stepped_ = false;
  auto* look = eng::FindObjectOfType<Camera_Rotation>();
  auto* area = look ? look->GetComponent<eng::ScreenPicture>() : nullptr;
  if (!area || ++tries_ > 40) {
    if (state_ > 0) eng::input::VirtualTouch(id_, false, at_);
    eng::Destroy(gameObject());
    return;
  }
  switch (state_) {
    case 0:  // put the finger down in the middle of the picture, or where the script said
      at_ = fromSet ? from : area->PixelRect().Center();
      eng::input::VirtualTouch(id_, true, at_);
      state_ = 1;
      break;
    case 1:  // it began this frame: was a step there to see it?
      if (!stepped) {
        eng::input::VirtualTouch(id_, false, at_);
        ++id_;
        state_ = 0;
        break;
      }
      at_ += delta;
      eng::input::VirtualTouch(id_, true, at_);
      state_ = 2;
      break;
    case 2:  // it moved, or rested after the move: lift once a step saw it
      if (!stepped) break;
      eng::input::VirtualTouch(id_, false, at_);
      state_ = 3;
      break;
    default:
      eng::Destroy(gameObject());
  }
}
SF_COMPONENT(ScenarioLookDrag);

}  // namespace game
