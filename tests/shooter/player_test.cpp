/*
 * Checks the player's hit points through damage, healing, hazards and death, along with the health
 * readout and the sounds a hook can silence. Each test calls Build, which loads a floor, the
 * player rig and any extra objects, and runs a short while before the test acts. Results come from
 * the player's fields, the sound journal and callbacks placed in the shared hooks. A hook that
 * must be in force during the load has to be set before Build.
 */
#include "shooter_world.h"

namespace {

using shooter::ShooterPlayer;

class PlayerTest : public ::testing::Test {
 protected:
  // Called by the test rather than from SetUp, so that a test can choose extra objects and set
  // hooks first. The 0.3 seconds are 18 frames, during which volumes and pickups at the start
  // position already act on the player.
  void Build(sftest::json extra = sftest::json::array()) {
    sftest::json objects = {sftest::Floor(), sftest::Use("ShooterPlayerRig", "Player", {0, 0, 0})};
    for (auto& o : extra) objects.push_back(o);
    level.Load(objects);
    player = level.Get<ShooterPlayer>("/Player");
    level.Seconds(0.3);
  }
  sftest::ShooterWorld level;
  ShooterPlayer* player = nullptr;
};

TEST_F(PlayerTest, DamagePlaysSmallOrBigPainAndHealingIsCapped) {
  Build();
  level.ClearSounds();
  player->ApplyDamage(10);
  player->ApplyDamage(40);
  EXPECT_FLOAT_EQ(player->hitPoints, 50);
  // The hits differ only in amount, 10 against 40, and must give one sound of each kind.
  EXPECT_EQ(level.SoundCount("pain_small"), 1);
  EXPECT_EQ(level.SoundCount("pain_big"), 1);
  player->HealPlayer(30);
  EXPECT_FLOAT_EQ(player->hitPoints, 80);
  player->HealPlayer(30);
  EXPECT_FLOAT_EQ(player->hitPoints, 100);
}

TEST_F(PlayerTest, DiesWhenHitPointsFallBelowOne) {
  Build();
  player->ApplyDamage(99);
  EXPECT_FALSE(player->dead);  // exactly 1 left
  // This leaves 0.5, which is above zero and still counts as dead: the limit is 1, not 0.
  player->ApplyDamage(0.5f);
  EXPECT_TRUE(player->dead);
}

TEST_F(PlayerTest, DeathFadeTakesTwoSecondsThenOneMoreBeforeTheHook) {
  Build();
  int ended = 0;
  shooter::GetHooks().deathFadeEnded = [&] { ++ended; };
  player->ApplyDamage(player->maximumHitPoints + 1);
  EXPECT_TRUE(player->dead);
  level.Frames(1);
  eng::GameObject* fade = eng::FindWithTag("fadein");
  ASSERT_NE(fade, nullptr);
  auto* f = fade->GetComponent<shooter::ShooterDeathFade>();
  level.Seconds(1);
  // One second into a two-second fade is half opacity. The tolerance covers the frame that ran
  // before.
  EXPECT_NEAR(f->opacity, 0.5f, 0.05f);
  level.Seconds(1.9);
  // About 2.9 seconds have passed since death: the fade is complete, but the further second is
  // not. The 0.2 seconds below carry it past 3.
  EXPECT_EQ(ended, 0);
  EXPECT_FLOAT_EQ(f->opacity, 1);
  level.Seconds(0.2);
  EXPECT_EQ(ended, 1);
  level.Frames(1);
  EXPECT_EQ(eng::FindWithTag("fadein"), nullptr);
  player->ApplyDamage(10);  // the dead feel nothing more
  EXPECT_EQ(ended, 1);
}

TEST_F(PlayerTest, TheHealthPackHealsUpToTheMaximumAndGoes) {
  Build({sftest::Use("ShooterHealthPack", "Pack", {0, 0, 3})});
  ASSERT_EQ(shooter::ShooterPickup::All().size(), 1u);
  // The player must be hurt first, since a pack touched at full health stays where it is.
  player->ApplyDamage(10);  // 90 left
  auto* walker = level.Get<shooter::ShooterWalker>("/Player");
  walker->moving = true;
  walker->inputY = 1;
  level.Seconds(1.5);
  EXPECT_FLOAT_EQ(player->hitPoints, 100);
  EXPECT_EQ(level.Object("/Pack"), nullptr);
  EXPECT_TRUE(shooter::ShooterPickup::All().empty()) << "a used pack is out of play";
  EXPECT_EQ(level.SoundCount("pickup"), 1);
}

TEST_F(PlayerTest, AtFullHealthTheHealthPackStays) {
  // The pack lies at the player's start, so they touch without any walking.
  Build({sftest::Use("ShooterHealthPack", "Pack", {0, 0, 0})});
  level.Seconds(0.5);
  EXPECT_FLOAT_EQ(player->hitPoints, 100);
  EXPECT_NE(level.Object("/Pack"), nullptr);
}

TEST_F(PlayerTest, AHazardHurtsWhileInsideAndAKillingOneKills) {
  Build({sftest::Use("ShooterHazardVolume", "Fire", {0, 0, 0}),
         sftest::Use("ShooterHazardVolume", "Pit", {10, 0, 0})});
  // Build's 18 frames inside the fire have already cost about 6 points at 20 a second. Taking the
  // value here makes the next measurement cover exactly one second.
  float before = player->hitPoints;
  EXPECT_LT(before, 100);
  level.Seconds(1);
  EXPECT_NEAR(before - player->hitPoints, 20, 1);  // 20 a second
  level.Get<shooter::ShooterHazard>("/Pit")->kill = true;
  level.Object("/Player")->transform().SetPosition({10, 0, 0});
  // Three frames at 20 points a second would cost only about 1 point, so death here has to come
  // from the kill flag.
  level.Frames(3);
  EXPECT_TRUE(player->dead);
}

TEST_F(PlayerTest, TheHealthReadoutPublishesRoundedChangesOnly) {
  std::vector<float> published;
  // Set before Build so that the first value, published while the level starts, is caught too.
  shooter::GetHooks().healthChanged = [&](float h) { published.push_back(h); };
  Build();
  ASSERT_EQ(published.size(), 1u);
  EXPECT_EQ(published[0], 100);
  // 99.8 rounds to 100, the value already published, so nothing new goes out. The next hit leaves
  // 89.8, which rounds to 90 and does.
  player->ApplyDamage(0.2f);  // still shows 100
  level.Frames(2);
  EXPECT_EQ(published.size(), 1u);
  player->ApplyDamage(10);
  level.Frames(2);
  ASSERT_EQ(published.size(), 2u);
  EXPECT_EQ(published[1], 90);
}

struct GateCase {
  const char* name;
  bool soundFx;
};
// Lets googletest show a case by its name instead of its raw bytes.
void PrintTo(const GateCase& c, std::ostream* os) {
  *os << c.name;
}

class SoundGateTest : public PlayerTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(SoundGateTest, GatedSoundsObeyTheGateAndTheOthersPlay) {
  bool on = GetParam().soundFx;
  shooter::GetHooks().soundFxOn = [on] { return on; };
  Build({sftest::Use("ShooterHealthPack", "Pack", {0, 0, 4})});
  // The hit also makes room for healing, without which the pack would not be taken and its sound
  // would not play.
  player->ApplyDamage(20);
  auto* set = level.Get<shooter::ShooterWeaponSet>("/Player/CameraRig/MainCamera/WeaponView");
  auto* input = level.Get<shooter::ShooterInput>("/Player");
  set->CurrentWeapon()->PullTrigger();
  input->jumpPress = true;
  level.Frames(2);
  input->jumpPress = false;
  level.Seconds(1.5);  // up, down, and the landing
  auto* walker = level.Get<shooter::ShooterWalker>("/Player");
  walker->moving = true;
  walker->inputY = 1;
  level.Seconds(1.5);  // footsteps to the health pack
  // The hit, the shot and the jump each happen once, so their counts are exactly 1 or 0. The
  // number of footsteps depends on the walk, so only their presence is compared.
  int expect = on ? 1 : 0;
  EXPECT_EQ(level.SoundCount("mp5_fire"), expect);
  EXPECT_EQ(level.SoundCount("jump"), expect);
  // The two pain sounds are added together so that the test does not depend on which one a hit of
  // 20 plays.
  EXPECT_EQ(level.SoundCount("pain_big") + level.SoundCount("pain_small"), expect);
  EXPECT_EQ(level.SoundCount("footstep") > 0, on);
  EXPECT_EQ(level.SoundCount("land"), 1);    // never gated
  EXPECT_EQ(level.SoundCount("pickup"), 1);  // never gated
}

INSTANTIATE_TEST_SUITE_P(SoundFx, SoundGateTest,
                         ::testing::Values(GateCase{"on", true}, GateCase{"off", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
