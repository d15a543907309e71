/*
 * Reads, bounds, steps and saves the control settings, using an id as the index into
 * kControlSettings. Reads go through ControlValue and writes through SetControl, and both bound
 * the value. No value is kept here, so a change counts from the next read. CurrentLookScale and
 * MouseOverTouch turn the percentages into factors.
 */
#include "game/input/control_settings.h"

#include <algorithm>

#include "game/input/aim_help.h"
#include "game/state/pref_keys.h"

namespace game {

int ControlByWord(std::string_view word) {
  for (int i = 0; i < kControlCount; ++i)
    if (kControlSettings[i].word == word) return i;
  return -1;
}

namespace {
// A percentage is kept in range but not rounded to its step; a switch is off for anything but 1.
int Bounded(const ControlSetting& s, int value) {
  switch (s.kind) {
    case SettingKind::Percent:
      return std::clamp(value, s.low, s.high);
    case SettingKind::Switch:
      return value == kOn ? kOn : kOff;
    case SettingKind::Choice:
      return value == 2 ? 2 : 1;
  }
  return s.initial;
}
}  // namespace

int ControlValue(int id) {
  const ControlSetting& s = kControlSettings[id];
  const int stored = GetPref(s.key);
  // 0 can mark an unwritten key because no setting has 0 in its range; the lowest percentage is
  // 20.
  return stored == 0 ? s.initial : Bounded(s, stored);
}

bool ControlOn(int id) {
  return ControlValue(id) == kOn;
}

void SetControl(int id, int value) {
  SetPref(kControlSettings[id].key, Bounded(kControlSettings[id], value));
}

void ResetControls() {
  // 0 is what a key never written reads, so the defaults come back exactly;
  // one batch, so a crash never leaves half of the page reset.
  eng::Prefs().Batch([] {
    for (const ControlSetting& s : kControlSettings) SetPref(s.key, 0);
  });
}

int SteppedControl(int id, bool up) {
  const ControlSetting& s = kControlSettings[id];
  const int v = ControlValue(id);
  switch (s.kind) {
    case SettingKind::Percent:
      // The step stops at the ends: 390 plus 25 gives 400.
      return std::clamp(v + (up ? s.step : -s.step), s.low, s.high);
    case SettingKind::Switch:
      return v == kOn ? kOff : kOn;
    case SettingKind::Choice:
      return v == 1 ? 2 : 1;
  }
  return v;
}

LookScale CurrentLookScale() {
  LookScale s;
  s.yaw = float(ControlValue(kLookSpeedX)) / 100.f;
  s.pitch = float(ControlValue(kLookSpeedY)) / 100.f;
  if (ControlOn(kInvertLook)) s.pitch = -s.pitch;
  if (AimHelp::onEnemy && ControlOn(kAimAssist)) {
    s.yaw *= AimHelp::kAssistSlowdown;
    s.pitch *= AimHelp::kAssistSlowdown;
  }
  return s;
}

// Dividing by the touch sensitivity cancels it when the drag is scaled later: mouse 200 over look
// 50 gives 4, and 4 times 0.5 is the wanted 2. The divisors are at least 25.
eng::Vec2 MouseOverTouch() {
  const float mouse = float(ControlValue(kMouseSpeed));
  return {mouse / float(ControlValue(kLookSpeedX)), mouse / float(ControlValue(kLookSpeedY))};
}

}  // namespace game
