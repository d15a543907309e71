/*
 * Fills the shooter framework's hook table with lambdas that pass its events on to shared game
 * state: the HUD's values, the wave count, the run's figures and the hit indicators. The lambdas
 * capture nothing, so installing them again, as GameController does too, only assigns the same
 * ones.
 */
#include "game/mission/framework_hooks.h"

#include <string>

#include "game/input/joystick_event.h"
#include "game/mission/ammo_reserve.h"
#include "game/mission/game_controller.h"
#include "game/mission/gui_controller.h"
#include "game/mission/hit_indicators.h"
#include "game/mission/run_figures.h"
#include "game/state/pref_keys.h"
#include "platform/shooter.h"

namespace game {

int BackupSlotForGun(int gun) {
  switch (gun) {
    case 1:
      return 5;  // MP5
    case 2:
      return 7;  // M4
    case 3:
      return 6;  // AK47
    case 4:
      return 4;  // ShotGun
    case 5:
      return 8;  // Sniper
    default:
      return -1;
  }
}

void InstallFrameworkHooks() {
  shooter::Hooks& h = shooter::GetHooks();
  h.soundFxOn = [] { return SoundFxOn(); };
  h.weaponSetStarting = [](shooter::ShooterWeaponSet& set) {
    const int slot = BackupSlotForGun(GetPref(keys::kGun));
    // With no slot for the saved gun the set keeps its own backup weapon.
    if (slot >= 0) set.backupWeapon = slot;
  };
  h.weaponSetFrame = [](shooter::ShooterWeaponSet& set) {
    eng::app::Log(std::to_string(set.currentWeapon));
    GUI_Controller::weaponNumber = set.currentWeapon;
    RefillDryReserve(set);
    // The run's clock: the player in control, alive, the target not yet met.
    const bool playing = GUI_Controller::resume && !(set.player && set.player->dead) &&
                         GUI_Controller::KilledAnimals < GameController::enemiesShouldDie;
    if (playing) mission::runFigures.seconds += eng::time::DeltaTime();
  };
  h.enemyRemoved = [](shooter::ShooterEnemy&) {
    GUI_Controller::KilledAnimals += 1;
    // Counted apart from the kills because GameController sets it back to 0 at each new wave.
    GameController::waveIndexCounter += 1;
  };
  h.ammoChanged = [](int magazine, int reserve) {
    GUI_Controller::magzenebullets = magazine;
    GUI_Controller::totalbullets = reserve;
    // The HUD leaves the figures out until this first report of a mission.
    GUI_Controller::ammoReported = true;
  };
  h.healthChanged = [](float hitPoints) {
    GUI_Controller::health = hitPoints;
    GUI_Controller::healthReported = true;
  };
  h.shotFired = [](shooter::ShooterWeapon&, int enemyHits) {
    mission::runFigures.shots += 1;
    if (enemyHits <= 0) return;
    // One per shot, however many it struck: a shot through three enemies adds one hit, so hits
    // never outnumber shots.
    mission::runFigures.hits += 1;
    HitIndicators::enemyHits += 1;
  };
  h.playerHurtFrom = [](float, eng::Vec3 from) { HitIndicators::ReportHurtFrom(from); };
  h.deathFadeEnded = [] {
    // The failure panel is drawn only while resume is false, so both flags are needed.
    GUI_Controller::resume = false;
    GUI_Controller::missionfailed = true;
  };
  h.mayFireAfterSprint = [] { return JoystickEvent::joystickended; };
}

void FrameworkHooks::Awake() {
  InstallFrameworkHooks();
}
SF_COMPONENT(FrameworkHooks);

}  // namespace game
