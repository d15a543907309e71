// Scenario commands of the control settings and the layout editor:
//   control WORD VALUE               set a Controls page setting (a number, or on/off)
//   expect control WORD OP VALUE     the setting as the game uses it (its default when unset)
//   expect layout CONTROL X Y W H    where a touch control sits now, in canvas units
//   gyro X Y Z | gyro off            a gyroscope turning at those degrees a second
//                                    (x tilts the view down, y turns it right)
// WORD is a setting's scenario name (look-x, left-handed, joystick-style...,
// see docs/controls.md); CONTROL one of joystick, fire, aim, reload, jump,
// switch, pause. The editor itself is driven with `touch` and `tap-at`.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/input/control_layout.h"
#include "game/input/control_settings.h"
#include "game/input/controls_layout.h"
#include "platform/engine.h"
#include "scenario/extensions.h"

namespace game {

namespace {
using Args = std::vector<std::string>;
using Outcome = scenario::ExtensionOutcome;

bool Integer(const std::string& w, int* out) {
  if (w == "on" || w == "off") {
    if (out) *out = w == "on" ? kOn : kOff;
    return true;
  }
  char* end = nullptr;
  const long v = std::strtol(w.c_str(), &end, 10);
  if (w.empty() || *end != '\0') return false;
  if (out) *out = int(v);
  return true;
}

bool Number(const std::string& w, float* out) {
  char* end = nullptr;
  const float v = std::strtof(w.c_str(), &end);
  if (w.empty() || *end != '\0') return false;
  if (out) *out = v;
  return true;
}

std::string Words() {
  std::string all;
  for (const ControlSetting& s : kControlSettings)
    all += (all.empty() ? "" : ", ") + std::string(s.word);
  return all;
}

std::string CheckSetting(const std::string& word) {
  return ControlByWord(word) < 0 ? "no control setting \"" + word + "\" (one of " + Words() + ")"
                                 : "";
}

std::string CheckControl(const Args& a) {
  if (a.size() != 2) return "expected \"control WORD VALUE\"";
  if (std::string fault = CheckSetting(a[0]); !fault.empty()) return fault;
  if (!Integer(a[1], nullptr)) return "\"" + a[1] + "\" is not a whole number, on or off";
  return "";
}

Outcome RunControl(const Args& a) {
  int v = 0;
  Integer(a[1], &v);
  SetControl(ControlByWord(a[0]), v);
  return {};
}

const char* const kOps[] = {"==", "!=", "<", "<=", ">", ">="};

std::string CheckExpectControl(const Args& a) {
  if (a.size() != 3) return "expected \"expect control WORD OP VALUE\"";
  if (std::string fault = CheckSetting(a[0]); !fault.empty()) return fault;
  if (std::find(std::begin(kOps), std::end(kOps), a[1]) == std::end(kOps))
    return "\"" + a[1] + "\" is not one of == != < <= > >=";
  if (!Integer(a[2], nullptr)) return "\"" + a[2] + "\" is not a whole number, on or off";
  return "";
}

Outcome RunExpectControl(const Args& a) {
  int want = 0;
  Integer(a[2], &want);
  const int got = ControlValue(ControlByWord(a[0]));
  const std::string& op = a[1];
  const bool ok = scenario::CompareCount(got, op, want);
  return {ok, "control " + a[0] + " " + op + " " + a[2], std::to_string(got)};
}

std::string CheckLayout(const Args& a) {
  if (a.size() != 5) return "expected \"expect layout CONTROL X Y W H\"";
  if (HudControlByName(a[0]) < 0)
    return "no control \"" + a[0] + "\" (joystick, fire, aim, reload, jump, switch or pause)";
  for (size_t i = 1; i < 5; ++i)
    if (!Number(a[i], nullptr)) return "\"" + a[i] + "\" is not a number";
  return "";
}

std::string RectText(const eng::Rect& r) {
  char text[96];
  std::snprintf(text, sizeof text, "%g %g %g %g", r.x, r.y, r.w, r.h);
  return text;
}

Outcome RunExpectLayout(const Args& a) {
  auto* layout = eng::FindObjectOfType<ControlsLayout>();
  if (!layout) throw std::runtime_error("no active ControlsLayout (is the mission's HUD shown?)");
  eng::Rect want;
  Number(a[1], &want.x);
  Number(a[2], &want.y);
  Number(a[3], &want.w);
  Number(a[4], &want.h);
  const eng::Rect got = layout->PlacedRect(HudControlByName(a[0]));
  const bool ok = std::fabs(got.x - want.x) < 0.5f && std::fabs(got.y - want.y) < 0.5f &&
                  std::fabs(got.w - want.w) < 0.5f && std::fabs(got.h - want.h) < 0.5f;
  return {ok, a[0] + " at " + RectText(want), RectText(got)};
}

std::string CheckGyro(const Args& a) {
  if (a.size() == 1 && a[0] == "off") return "";
  if (a.size() != 3) return "expected \"gyro X Y Z\" or \"gyro off\"";
  for (const std::string& w : a)
    if (!Number(w, nullptr)) return "\"" + w + "\" is not a number";
  return "";
}

Outcome RunGyro(const Args& a) {
  if (a[0] == "off") {
    eng::input::VirtualGyroscope(false, eng::Vec3(0.f));
    return {};
  }
  eng::Vec3 rate{0.f};
  Number(a[0], &rate.x);
  Number(a[1], &rate.y);
  Number(a[2], &rate.z);
  eng::input::VirtualGyroscope(true, glm::radians(rate));
  return {};
}

[[maybe_unused]] const bool g_registered =
    scenario::RegisterCommand("gyro", {CheckGyro, RunGyro, false}) &&
    scenario::RegisterCommand("control", {CheckControl, RunControl, false}) &&
    scenario::RegisterCommand("expect control", {CheckExpectControl, RunExpectControl, true}) &&
    scenario::RegisterCommand("expect layout", {CheckLayout, RunExpectLayout, true});
}  // namespace

}  // namespace game
