// The player's weapon slots: selection by slot presses and the weapon
// wheel, the switch, and the fall-back when a weapon stops being owned.
#include <cmath>

#include "platform/shooter.h"

namespace shooter {

// Null for a slot out of range, such as -1, and also for an empty entry, so callers must test the
// result.
ShooterWeapon* ShooterWeaponSet::WeaponAt(int slot) const {
  if (slot < 0 || slot >= int(weaponOrder.size())) return nullptr;
  return weaponOrder[size_t(slot)];
}

ShooterWeapon* ShooterWeaponSet::CurrentWeapon() const {
  return WeaponAt(currentWeapon);
}

bool ShooterWeaponSet::Selectable(int slot) const {
  ShooterWeapon* w = WeaponAt(slot);
  // Slot 0 needs no ownership, which makes it the last resort when everything else is gone.
  return w && (slot == 0 || w->owned);
}

// Looks for the next owned slot in the given direction, skipping slot 0. The last one tried is the
// current slot itself, and with nothing found the current index comes back, even if it is no
// longer selectable.
int ShooterWeaponSet::NextOwned(int direction) const {
  int n = int(weaponOrder.size());
  if (n == 0 || direction == 0) return currentWeapon;
  int step = direction > 0 ? 1 : -1;
  for (int i = 1; i <= n; ++i) {
    // The remainder of a negative number is negative in C++, hence the added n: from slot 0 of 4
    // going back, -1 becomes 3.
    int s = ((currentWeapon + step * i) % n + n) % n;
    if (s != 0 && Selectable(s)) return s;
  }
  return currentWeapon;
}

void ShooterWeaponSet::Draw(int slot) {
  for (size_t i = 0; i < weaponOrder.size(); ++i) {
    ShooterWeapon* w = weaponOrder[i];
    // The others are switched off before the new one is switched on, so two weapons are not active
    // together.
    if (w && int(i) != slot && w->gameObject()->activeSelf()) w->gameObject()->SetActive(false);
  }
  currentWeapon = slot;
  if (ShooterWeapon* w = WeaponAt(slot)) w->gameObject()->SetActive(true);
}

// True means the slot is now in hand, also when it already was; false leaves everything unchanged.
bool ShooterWeaponSet::SelectWeapon(int slot) {
  if (!Selectable(slot)) return false;
  ShooterWeapon* w = WeaponAt(slot);
  if (slot == currentWeapon && w->gameObject()->activeSelf()) return true;
  // Must come before Draw: the weapon's OnEnable plays its ready sound only while this is set.
  // Until it clears, triggers only click and the sights stay down.
  switching = true;
  switchLeft_ = switchTime;
  if (eng::time::TimeSinceLevelLoad() > 2) PlayGated(switchSnd, transform().position());
  Draw(slot);
  return true;
}

void ShooterWeaponSet::Start() {
  if (!player) player = gameObject()->GetComponentInParent<ShooterPlayer>();
  if (!player) player = eng::FindObjectOfType<ShooterPlayer>();
  if (!input && player) input = player->GetComponent<ShooterInput>();
  if (player && !player->weaponSet) player->weaponSet = this;
  // Runs before a slot is chosen, so ownership changed by the hook counts for the first draw.
  if (const auto& starting = GetHooks().weaponSetStarting) starting(*this);
  for (ShooterWeapon* w : weaponOrder)
    if (w) w->set_ = this;
  int first = Selectable(backupWeapon) ? backupWeapon : 0;
  if (first == 0) {
    // NextOwned searches from the current slot, so that has to be 0 before the call.
    currentWeapon = 0;
    int next = NextOwned(1);
    if (next != 0) first = next;
  }
  Draw(first);
  // Buttons already down at the start are noted as old presses and select nothing.
  for (int i = 0; i < ShooterInput::kSlotCount; ++i) lastPress_[i] = input && input->SelectPress(i);
  started_ = true;
}

void ShooterWeaponSet::Update() {
  // Called every frame, even before Start has finished and while the player is dead.
  if (const auto& frame = GetHooks().weaponSetFrame) frame(*this);
  if (!started_) return;
  if (switching) {
    switchLeft_ -= eng::time::DeltaTime();
    if (switchLeft_ <= 0) switching = false;
  }
  // The weapon in hand was taken away (the game changed what is owned).
  if (!Selectable(currentWeapon)) {
    pendingSlot_ = -1;
    // Tries the backup, then the next owned slot, then slot 0. If NextOwned finds nothing it
    // returns the lost slot, SelectWeapon refuses it, and slot 0 follows.
    if (!SelectWeapon(backupWeapon) && !SelectWeapon(NextOwned(1))) SelectWeapon(0);
  }
  if (!input || (player && player->dead)) return;
  for (int i = 0; i < ShooterInput::kSlotCount; ++i) {
    bool press = input->SelectPress(i);
    // Only a new press counts. If two slots are pressed in the same frame, the higher one wins.
    if (press && !lastPress_[i]) pendingSlot_ = i;
    lastPress_[i] = press;
  }
  // A press for a weapon that is not owned yet stays pending and is tried again each frame. It is
  // dropped if the slot is empty, if the wheel is turned or if the weapon in hand is taken away.
  if (pendingSlot_ >= 0) {
    if (!WeaponAt(pendingSlot_))
      pendingSlot_ = -1;
    else if (SelectWeapon(pendingSlot_))
      pendingSlot_ = -1;
  }
  bool wheel = input->mouseWheel != 0;
  // The wheel must return to zero before it moves another slot, so one long turn changes the
  // weapon once.
  if (wheel && !wheelHeld_) {
    pendingSlot_ = -1;
    SelectWeapon(NextOwned(input->mouseWheel > 0 ? 1 : -1));
  }
  wheelHeld_ = wheel;
}

// The exposed name SelectWeapon is bound to SelectWeaponSlot, not to the SelectWeapon above that
// returns a bool.
void ShooterWeaponSet::Describe(eng::TypeBuilder<ShooterWeaponSet>& t) {
  t.Field("weaponOrder", &ShooterWeaponSet::weaponOrder)
      .Field("currentWeapon", &ShooterWeaponSet::currentWeapon)
      .Field("backupWeapon", &ShooterWeaponSet::backupWeapon)
      .Field("switchTime", &ShooterWeaponSet::switchTime)
      .Field("input", &ShooterWeaponSet::input)
      .Field("player", &ShooterWeaponSet::player)
      .Field("switchSnd", &ShooterWeaponSet::switchSnd)
      .Field("switching", &ShooterWeaponSet::switching)
      .Method("SelectWeapon", &ShooterWeaponSet::SelectWeaponSlot);
}
SF_COMPONENT(ShooterWeaponSet);

}  // namespace shooter
