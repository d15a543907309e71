// The player's control settings: saved keys of their own beside the game's
// other settings, read through one table so the Controls page, the mission
// and the scenario runner agree on names, ranges and defaults.
//
// Every key follows the store's rule that 0 means never written, and every
// default plays exactly as the game did before these settings existed.
#pragma once

#include <array>
#include <string_view>

#include "platform/math.h"

namespace game {

enum class SettingKind {
  Percent,  // a percentage, stepped by the page's - and + buttons
  Switch,   // 1 on, 2 off
  Choice,   // 1 or 2, each with its own label
};

struct ControlSetting {
  std::string_view key;    // the saved key
  std::string_view label;  // as the Controls page shows it
  std::string_view word;   // as scenario scripts name it
  SettingKind kind;
  int initial;                               // what a key never written reads as
  int low = 0, high = 0, step = 0;           // Percent only
  std::string_view first = {}, second = {};  // Choice only: the labels of 1 and 2
};

enum ControlId {
  kLookSpeedX,
  kLookSpeedY,
  kInvertLook,
  kLeftHanded,
  kButtonOpacity,
  kJoystickStyle,
  kAutoFire,
  kAimAssist,
  kVibration,
  kGyroAim,
  kGyroSpeed,
  kMouseSpeed,
  kControlCount
};

inline constexpr int kOn = 1, kOff = 2;
inline constexpr int kMoveAndTurn = 1, kMoveAndStrafe = 2;

inline constexpr std::array<ControlSetting, kControlCount> kControlSettings = {{
    {"lookSensitivityX", "Look sensitivity (horizontal)", "look-x", SettingKind::Percent, 100, 25,
     400, 25},
    {"lookSensitivityY", "Look sensitivity (vertical)", "look-y", SettingKind::Percent, 100, 25,
     400, 25},
    {"invertLook", "Invert vertical look", "invert", SettingKind::Switch, kOff},
    {"leftHanded", "Left-handed layout", "left-handed", SettingKind::Switch, kOff},
    {"buttonOpacity", "Button opacity", "opacity", SettingKind::Percent, 100, 20, 100, 10},
    {"joystickStyle", "Joystick", "joystick-style", SettingKind::Choice, kMoveAndTurn, 0, 0, 0,
     "move and turn", "move and strafe"},
    {"autoFire", "Auto-fire", "auto-fire", SettingKind::Switch, kOff},
    {"aimAssist", "Aim assist", "aim-assist", SettingKind::Switch, kOff},
    {"vibration", "Vibration", "vibration", SettingKind::Switch, kOff},
    {"gyroAim", "Gyroscope aim", "gyro", SettingKind::Switch, kOff},
    {"gyroSensitivity", "Gyroscope sensitivity", "gyro-speed", SettingKind::Percent, 100, 25, 400,
     25},
    {"mouseSensitivity", "Mouse sensitivity", "mouse", SettingKind::Percent, 100, 25, 400, 25},
}};

// The index of the setting a scenario word names, or -1.
int ControlByWord(std::string_view word);

// The setting's value as the game uses it: the saved value, or the default
// when the key was never written; values outside the setting's range (an
// old or hand-edited store) are brought into it.
int ControlValue(int id);
bool ControlOn(int id);
// Writes a value (brought into range first); the mission sees it at once.
void SetControl(int id, int value);
// Every setting of the Controls page back to its default.
void ResetControls();
// The value the page's + (up) or - button gives.
int SteppedControl(int id, bool up);

// How far the look turns for a pixel of drag, relative to the normal turn:
// the player's sensitivities, the vertical inversion and the aim assist's
// slow-down while the crosshair is on an enemy.
struct LookScale {
  float yaw = 1, pitch = 1;
};
LookScale CurrentLookScale();
// The factors that turn the touch sensitivity of a drag into the mouse's,
// for the drag the desktop controls make from mouse motion.
eng::Vec2 MouseOverTouch();

}  // namespace game
