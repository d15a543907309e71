/*
 * Reads and writes the bindings in the preferences and tests them against the input devices. Names
 * are looked up again on each query, so a change counts from the next call. Ids index kBindings
 * without a range check, so callers must pass 0 to kBindingCount - 1.
 */
#include "game/input/bindings.h"

#include "platform/engine.h"

namespace game {

std::string Binding(int id) {
  std::string name = eng::Prefs().GetString(kBindings[id].key);
  return name.empty() ? std::string(kBindings[id].initial) : name;
}

void SetBinding(int id, std::string_view name) {
  eng::Prefs().SetString(kBindings[id].key, name);
}

void ResetBindings() {
  eng::Prefs().Batch([] {
    // An empty name makes Binding fall back to the initial one, so the defaults themselves are not
    // copied into the store.
    for (const BindingSpec& b : kBindings) eng::Prefs().SetString(b.key, "");
  });
}

int ConflictOf(int id) {
  const std::string mine = Binding(id);
  // The lowest clashing id wins. The device has to match because "a" names both a keyboard key and
  // a controller button.
  for (int i = 0; i < kBindingCount; ++i)
    if (i != id && kBindings[i].device == kBindings[id].device && Binding(i) == mine) return i;
  return -1;
}

bool PadButtonBound(std::string_view name) {
  for (int i = 0; i < kBindingCount; ++i)
    if (kBindings[i].device == BindDevice::Controller && Binding(i) == name) return true;
  return false;
}

namespace {
bool PadHeld(std::string_view name) {
  const eng::input::Gamepad& p = eng::input::GetGamepad();
  if (!p.connected) return false;
  if (name == "a") return p.a;
  if (name == "b") return p.b;
  if (name == "x") return p.x;
  if (name == "y") return p.y;
  if (name == "left shoulder") return p.leftShoulder;
  if (name == "right shoulder") return p.rightShoulder;
  // Triggers are analogue: a pull of more than half counts as held, exactly 0.5 does not.
  if (name == "left trigger") return p.leftTrigger > 0.5f;
  if (name == "right trigger") return p.rightTrigger > 0.5f;
  return false;
}
}  // namespace

bool BindingHeld(int id) {
  const std::string name = Binding(id);
  if (kBindings[id].device == BindDevice::Controller) return PadHeld(name);
  if (name == "mouse left") return eng::input::MouseButton(0);
  if (name == "mouse right") return eng::input::MouseButton(1);
  return eng::input::Key(name);
}

bool BindingPressed(int id) {
  // A key tapped within one frame still reads as down in that frame.
  const std::string name = Binding(id);
  if (kBindings[id].device == BindDevice::Keyboard && eng::input::KeyDown(name)) return true;
  return BindingHeld(id);
}

}  // namespace game
