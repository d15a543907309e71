/*
 * Exercises the player's weapon set: which slot is drawn, how the wheel and slot keys change it,
 * and how weapons fire, reload and report their ammunition. The fixture loads the rig and runs two
 * frames so that the first weapon is in hand. Tests then set ownership and ammunition directly,
 * feed the input component, and step frames for the set to respond. Tests that need a hook during
 * the load build their own world instead of using the fixture.
 */
#include "param_names.h"
#include "shooter_world.h"

namespace {

using shooter::ShooterWeapon;
using shooter::ShooterWeaponSet;

class WeaponTest : public ::testing::Test {
 protected:
  void SetUp() override {
    level.Load({sftest::Floor(), sftest::Use("ShooterPlayerRig", "Player", {0, 0, 0})});
    set = level.Get<ShooterWeaponSet>("/Player/CameraRig/MainCamera/WeaponView");
    input = level.Get<shooter::ShooterInput>("/Player");
    level.Frames(2);
  }
  ShooterWeapon* Slot(int i) { return set->WeaponAt(i); }
  // Makes exactly the listed slots owned by clearing the others first. Slot 0 is left as it is,
  // and empty slots are skipped while clearing. A listed slot must hold a weapon, since it is used
  // without a check.
  void Own(std::initializer_list<int> slots) {
    for (int i = 1; i < int(set->weaponOrder.size()); ++i)
      if (Slot(i)) Slot(i)->owned = false;
    for (int s : slots) Slot(s)->owned = true;
  }
  // One turn of the wheel: a frame with the value, then a frame at zero. The zero frame matters
  // because a wheel that stays turned switches only once, so without it a second turn would not
  // count.
  void Wheel(float v) {
    input->mouseWheel = v;
    level.Frames(1);
    input->mouseWheel = 0;
    level.Frames(1);
  }
  sftest::ShooterWorld level;
  ShooterWeaponSet* set = nullptr;
  shooter::ShooterInput* input = nullptr;
};

TEST_F(WeaponTest, StartsWithTheBackupWeaponDrawn) {
  EXPECT_EQ(set->currentWeapon, 5);
  EXPECT_EQ(set->CurrentWeapon()->weaponName, "MP5");
  EXPECT_TRUE(set->CurrentWeapon()->gameObject()->activeInHierarchy());
  EXPECT_FALSE(Slot(7)->gameObject()->activeInHierarchy());
}

// Does without the fixture, whose SetUp would load the level before the hook could be set.
TEST(WeaponSetStartTest, TheStartHookChoosesTheFirstWeapon) {
  sftest::ShooterWorld level;
  int calls = 0;
  shooter::GetHooks().weaponSetStarting = [&](ShooterWeaponSet& s) {
    ++calls;
    s.backupWeapon = 4;
    // The chosen weapon is marked as owned too, since the set passes over weapons the player does
    // not own.
    s.WeaponAt(4)->owned = true;
  };
  level.Load({sftest::Floor(), sftest::Use("ShooterPlayerRig", "Player", {0, 0, 0})});
  level.Frames(2);
  auto* set = level.Get<ShooterWeaponSet>("/Player/CameraRig/MainCamera/WeaponView");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(set->currentWeapon, 4);
  EXPECT_EQ(set->CurrentWeapon()->weaponName, "ShotGun");
}

TEST_F(WeaponTest, CyclingSkipsWeaponsNotOwned) {
  Own({5, 7});
  // Slot 6 is not owned, so one step up from 5 lands on 7.
  Wheel(0.1f);
  EXPECT_EQ(set->currentWeapon, 7);
  Wheel(0.1f);  // wraps past the unowned sniper and shotgun, and past unarmed
  EXPECT_EQ(set->currentWeapon, 5);
  // A step down from 5 passes the same unowned slots the other way and wraps round to 7.
  Wheel(-0.1f);
  EXPECT_EQ(set->currentWeapon, 7);
}

TEST_F(WeaponTest, AHeldWheelSwitchesOnce) {
  Own({4, 5, 6, 7, 8});
  // The value stays set for all ten frames. Had each frame counted as a new turn, the set would
  // have moved on past 6.
  input->mouseWheel = 0.1f;
  level.Frames(10);
  EXPECT_EQ(set->currentWeapon, 6);
}

TEST_F(WeaponTest, ASlotPressWaitsUntilThatWeaponIsOwned) {
  Own({5});
  input->selectWeapon3 = false;
  // The press is never cleared, so it is still there when slot 4 becomes owned, and the next frame
  // acts on it.
  input->selectWeapon4 = true;
  level.Frames(3);
  EXPECT_EQ(set->currentWeapon, 5);
  Slot(4)->owned = true;
  level.Frames(1);
  EXPECT_EQ(set->currentWeapon, 4);
}

TEST_F(WeaponTest, LosingTheWeaponInHandFallsBackToTheBackup) {
  Own({5, 6});
  set->SelectWeapon(6);
  set->backupWeapon = 5;
  // Nothing is selected here: the set itself has to notice on its next frame that the weapon in
  // hand is no longer owned.
  Slot(6)->owned = false;
  level.Frames(1);
  EXPECT_EQ(set->currentWeapon, 5);
}

TEST_F(WeaponTest, AfterASprintTheWeaponWaitsForTheGameBeforeFiringAgain) {
  bool released = false;
  // Captures the flag by reference, so the test can let the weapon go later without replacing the
  // hook.
  shooter::GetHooks().mayFireAfterSprint = [&] { return released; };
  auto* walker = level.Get<shooter::ShooterWalker>("/Player");
  ShooterWeapon* w = set->CurrentWeapon();
  walker->moving = true;
  walker->inputY = 1;
  walker->sprintActive = true;
  level.Frames(3);
  EXPECT_FALSE(w->canShoot);  // lowered while sprinting
  walker->sprintActive = false;
  level.Frames(3);
  EXPECT_FALSE(w->canShoot);  // the game still holds it down
  released = true;
  level.Frames(3);
  EXPECT_TRUE(w->canShoot);
}

TEST_F(WeaponTest, SwitchAndReadySoundsWaitTwoSecondsAfterTheLevelLoads) {
  Own({5, 7});
  // Drops whatever the load itself played, so that only the switches below are counted.
  level.ClearSounds();
  Wheel(0.1f);  // well inside the first two seconds
  EXPECT_EQ(level.SoundCount("weapon_switch"), 0);
  EXPECT_EQ(level.SoundCount("weapon_ready"), 0);
  // Brings the time since the load past two seconds. The same kind of switch, now wrapping from 7
  // back to 5, must be heard.
  level.Seconds(2.5);
  Wheel(0.1f);
  EXPECT_EQ(set->currentWeapon, 5);
  EXPECT_EQ(level.SoundCount("weapon_switch"), 1);
  EXPECT_EQ(level.SoundCount("weapon_ready"), 1);
}

// One reload: the state before it and the rounds expected in the magazine and the reserve
// afterwards. When leftAfter equals left, the reload must not start at all.
struct ReloadCase {
  int slot, magazine, left, reserve;
  int leftAfter, reserveAfter;
};
void PrintTo(const ReloadCase& c, std::ostream* os) {
  *os << "slot" << c.slot << " mag" << c.magazine << " left" << c.left << " reserve" << c.reserve;
}

class ReloadTest : public WeaponTest, public ::testing::WithParamInterface<ReloadCase> {};

TEST_P(ReloadTest, FillsTheMagazineFromTheReserveAfterTheReloadTime) {
  const ReloadCase c = GetParam();
  // With the tested slot as the only one owned, no other weapon can take its place during the
  // waits.
  Own({c.slot});
  ASSERT_TRUE(set->SelectWeapon(c.slot));
  level.Seconds(0.5);  // the switch is over
  ShooterWeapon* w = set->CurrentWeapon();
  // The amounts and the time are written over the template's own, so the cases hold whatever the
  // template says. A reload time of 1.5 lies between the two checks below, at 1.4 and 1.6 seconds.
  w->magazineSize = c.magazine;
  w->bulletsLeft = c.left;
  w->ammo = c.reserve;
  w->reloadTime = 1.5f;
  w->Reload();
  if (c.leftAfter == c.left) {
    EXPECT_FALSE(w->reloading);
  } else {
    EXPECT_TRUE(w->reloading);
    level.Seconds(1.4);
    EXPECT_TRUE(w->reloading);
    // The rounds arrive together at the end, so just before it the magazine is unchanged.
    EXPECT_EQ(w->bulletsLeft, c.left);
    level.Seconds(0.2);
  }
  EXPECT_FALSE(w->reloading);
  EXPECT_EQ(w->bulletsLeft, c.leftAfter);
  EXPECT_EQ(w->ammo, c.reserveAfter);
}

// The magazine takes the smaller of its free space and the reserve. With 5 of 30 left there is
// room for 25: a reserve of 100 drops to 75, while a reserve of 12 is used up and leaves 17 in the
// magazine.
INSTANTIATE_TEST_SUITE_P(Magazines, ReloadTest,
                         ::testing::Values(ReloadCase{5, 30, 5, 100, 30, 75},  // plenty in reserve
                                           ReloadCase{5, 30, 5, 12, 17, 0},    // reserve runs out
                                           ReloadCase{5, 30, 0, 30, 30, 0},    // empty magazine
                                           ReloadCase{5, 30, 30, 50, 30, 50},  // full: no reload
                                           ReloadCase{5, 30, 3, 0, 3, 0}),     // nothing to load
                         sftest::PrintedName());

TEST_F(WeaponTest, TheShotgunLoadsOneRoundAtATime) {
  Own({4});
  set->SelectWeapon(4);
  level.Seconds(0.5);
  ShooterWeapon* w = set->CurrentWeapon();
  ASSERT_TRUE(w->roundByRound);
  w->bulletsLeft = 5;
  w->ammo = 10;
  w->Reload();
  // The small extra time carries the clock just past one round's loading, so exactly one has moved
  // from the reserve: 5 and 10 become 6 and 9.
  level.Seconds(w->roundReloadTime + 0.05);
  EXPECT_EQ(w->bulletsLeft, 6);
  EXPECT_EQ(w->ammo, 9);
  // Two more rounds make 8 and 7. Reloading ends with 7 still in reserve, so it is the full
  // magazine that stops it, not a lack of rounds.
  level.Seconds(2 * w->roundReloadTime + 0.1);
  EXPECT_EQ(w->bulletsLeft, 8);
  EXPECT_EQ(w->ammo, 7);
  EXPECT_FALSE(w->reloading);
}

TEST_F(WeaponTest, FiringUsesRoundsAtTheFireRateAndClicksWhenEmpty) {
  level.Seconds(0.5);
  ShooterWeapon* w = set->CurrentWeapon();
  w->bulletsLeft = 3;
  // With nothing in reserve the magazine cannot be refilled, so holding the trigger has to end in
  // a click.
  w->ammo = 0;
  level.ClearSounds();
  input->fireHold = true;
  level.Seconds(1);
  input->fireHold = false;
  // A frame with the trigger released makes the next hold a new pull, which earns a second click.
  level.Frames(1);
  EXPECT_EQ(w->bulletsLeft, 0);
  EXPECT_EQ(level.SoundCount("mp5_fire"), 3);
  EXPECT_EQ(level.SoundCount("empty_click"), 1);  // one click per pull, not per step
  input->fireHold = true;
  level.Frames(3);
  EXPECT_EQ(level.SoundCount("empty_click"), 2);
}

TEST(AmmoReadoutTest, PublishesTheFirstFrameAndThenOnlyChanges) {
  sftest::ShooterWorld level;
  std::vector<std::pair<int, int>> published;
  // Set before Load so that the first published pair is caught.
  shooter::GetHooks().ammoChanged = [&](int m, int r) { published.emplace_back(m, r); };
  level.Load({sftest::Floor(), sftest::Use("ShooterPlayerRig", "Player", {0, 0, 0})});
  level.Seconds(0.5);
  // Thirty frames have run with the ammunition unchanged, and only the first pair was sent.
  ASSERT_EQ(published.size(), 1u);
  EXPECT_EQ(published.back(), std::make_pair(30, 150));
  auto* set = level.Get<ShooterWeaponSet>("/Player/CameraRig/MainCamera/WeaponView");
  // A single pull takes one round from the magazine, 30 to 29, and leaves the reserve at 150.
  ASSERT_TRUE(set->CurrentWeapon()->PullTrigger());
  level.Frames(5);
  ASSERT_EQ(published.size(), 2u);
  EXPECT_EQ(published.back(), std::make_pair(29, 150));
}

}  // namespace
