// Which key, mouse button or controller button does what on a desktop.
// Each binding is a saved text key of its own ("bind.jump" = "space"); an
// empty or never written one plays as the default, so a store without any
// plays exactly as before bindings existed.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace game {

enum class BindDevice { Keyboard, Controller };

struct BindingSpec {
  std::string_view key;    // the saved key
  std::string_view label;  // as the bindings page shows it
  BindDevice device;
  std::string_view initial;  // key name ("w", "left shift", "mouse left") or pad button ("a")
};

enum BindingId {
  kBindForward,
  kBindBack,
  kBindLeft,
  kBindRight,
  kBindSprint,
  kBindFire,
  kBindAim,
  kBindReload,
  kBindJump,
  kBindSwitch,
  kPadFire,
  kPadAim,
  kPadJump,
  kPadReload,
  kPadSwitch,
  kBindingCount
};

inline constexpr std::array<BindingSpec, kBindingCount> kBindings = {{
    {"bind.forward", "Walk forward", BindDevice::Keyboard, "w"},
    {"bind.back", "Walk back", BindDevice::Keyboard, "s"},
    {"bind.left", "Walk left", BindDevice::Keyboard, "a"},
    {"bind.right", "Walk right", BindDevice::Keyboard, "d"},
    {"bind.sprint", "Sprint", BindDevice::Keyboard, "left shift"},
    {"bind.fire", "Fire", BindDevice::Keyboard, "mouse left"},
    {"bind.aim", "Aim", BindDevice::Keyboard, "mouse right"},
    {"bind.reload", "Reload", BindDevice::Keyboard, "r"},
    {"bind.jump", "Jump", BindDevice::Keyboard, "space"},
    {"bind.switch", "Switch weapon", BindDevice::Keyboard, "q"},
    {"bind.pad.fire", "Fire", BindDevice::Controller, "right trigger"},
    {"bind.pad.aim", "Aim", BindDevice::Controller, "left trigger"},
    {"bind.pad.jump", "Jump", BindDevice::Controller, "a"},
    {"bind.pad.reload", "Reload", BindDevice::Controller, "x"},
    {"bind.pad.switch", "Switch weapon", BindDevice::Controller, "y"},
}};

// The controller's buttons by the names bindings use.
inline constexpr std::array<std::string_view, 8> kPadButtons = {
    "a", "b", "x", "y", "left shoulder", "right shoulder", "left trigger", "right trigger"};

std::string Binding(int id);
void SetBinding(int id, std::string_view name);
void ResetBindings();
// Another binding of the same device on the same name, or -1.
int ConflictOf(int id);
bool PadButtonBound(std::string_view name);

// Whether what binding `id` names is held now (keys, mouse buttons, the
// first controller's buttons and triggers).
bool BindingHeld(int id);
bool BindingPressed(int id);  // went down this frame (keys) or is held (the rest)

}  // namespace game
