// The mission's own small parts on a real mission: the health pack, the
// crush volume, the stray bullet, the equipped weapon and the settings for
// sound and music.
#include "game/mission/bullet.h"
#include "game/mission/elevator_crush_collider.h"
#include "game/mission/gui_controller.h"
#include "game/mission/health_pickup.h"
#include "mission_world.h"
#include "platform/shooter.h"
#include "runtime/core/world.h"

namespace {

using missiontest::MissionWorld;

// Loads real mission scenes through MissionWorld, pokes one component or preference at a time, and
// judges the outcome by the player's state, by which objects are still found by path and by the
// sounds in the world's journal. A test calls game code directly where it can, then runs frames so
// that the scene's own updates can respond. Preferences that a scene should start with are written
// before it is loaded, which is why the sound, music and start point fixtures load nothing in
// their set-up. Objects are looked up after a load, since they belong to the loaded scene.
class MissionParts : public MissionWorld {
 protected:
  void SetUp() override {
    // Must come first: it makes the host and the preference store that the next two lines need.
    MissionWorld::SetUp();
    eng::Prefs().SetInt("Gun", 1);
    Play("GamePlay1");
    player = Get<shooter::ShooterPlayer>("/Player");
    // A fatal failure in set-up keeps the test body from running, so the tests use player without
    // a check of their own.
    ASSERT_NE(player, nullptr);
  }
  // Adds one for each journal entry with this name. Play turns the journal's history on, so the
  // count covers earlier frames too and not just the last one.
  int Sounds(const std::string& name) {
    int n = 0;
    for (const auto& s : world().journal().sounds) n += s.sound == name;
    return n;
  }
  shooter::ShooterPlayer* player = nullptr;
};

TEST_F(MissionParts, AHealthPackAtFullHealthOnlySoundsAndStays) {
  Get<game::HealthPickup>("/HealthPack")->PickUpItem();
  Frames(2);
  EXPECT_NE(Find("/HealthPack"), nullptr);
  EXPECT_EQ(Sounds("ui_error"), 1);
  EXPECT_FLOAT_EQ(player->hitPoints, 100);
}

TEST_F(MissionParts, AHealthPackHealsUpToTheMaximumAndGoes) {
  // Takes the player below 100 first; at full health the pack would refuse, as the test above
  // shows.
  player->ApplyDamage(10);
  Get<game::HealthPickup>("/HealthPack")->PickUpItem();
  Frames(2);
  EXPECT_FLOAT_EQ(player->hitPoints, 100);
  EXPECT_EQ(Find("/HealthPack"), nullptr);
  EXPECT_EQ(Sounds("pickup"), 1);
}

TEST_F(MissionParts, TheCrushKillsThePlayerOnce) {
  auto* crush = Get<game::ElevatorCrushCollider>("/Elevator/CrushZone");
  auto* body = Find("/Player")->GetComponent<eng::Collider>();
  ASSERT_TRUE(crush && body);
  // The trigger is called by hand with the player's collider, so the result does not depend on the
  // elevator's motion or on a physics contact.
  crush->OnTriggerEnter(body);
  EXPECT_TRUE(player->dead);
  EXPECT_TRUE(crush->fxPlayed);
  // A second entry by the same body must add no sound, so the count below stays at one.
  crush->OnTriggerEnter(body);
  EXPECT_EQ(Sounds("crush"), 1);
}

TEST_F(MissionParts, ThePlayerWaitingUnderTheElevatorIsCrushed) {
  eng::GameObject* car = Find("/Elevator");
  eng::Vec3 shaft = car->transform().position();
  // Keeps the car's x and z but goes down to floor level, which puts the player beneath it.
  shaft.y = 0;
  Find("/Player")->GetComponent<eng::CharacterController>()->Teleport(shaft);
  // Waits for the real elevator for at most 480 frames, eight seconds at 60 a second, and stops as
  // soon as the player dies.
  for (int i = 0; i < 60 * 8 && !player->dead; ++i) Frames(1);
  EXPECT_TRUE(player->dead);
  EXPECT_EQ(Sounds("crush"), 1);
}

TEST_F(MissionParts, TheCrushIgnoresAnythingButThePlayer) {
  auto* crush = Get<game::ElevatorCrushCollider>("/Elevator/CrushZone");
  eng::Collider* enemy = nullptr;
  // Takes the first enemy that has a collider. If none has one, enemy ends as null and the
  // assertion below stops the test.
  for (auto* e : shooter::ShooterEnemy::All())
    if ((enemy = e->GetComponent<eng::Collider>())) break;
  ASSERT_NE(enemy, nullptr);
  crush->OnTriggerEnter(enemy);
  EXPECT_FALSE(player->dead);
  EXPECT_FALSE(crush->fxPlayed);
}

TEST_F(MissionParts, ABulletGoesAfterTwoSecondsOfRealTimeEvenWhenPaused) {
  eng::GameObject* round = eng::CreateObject("Round");
  round->AddComponent<game::Bullet>();
  // Frames are a sixtieth of a second, so this is one second of flight. The checks then fall at
  // 115 frames (1.92 s), when the bullet must still exist, and at 125 (2.08 s), when it must be
  // gone.
  Frames(60);
  EXPECT_NEAR(round->transform().position().z, 0.8f, 0.03f);
  // With game time stopped the bullet holds its place, yet its lifetime runs on.
  world().SetTimeScale(0);
  Frames(55);
  EXPECT_NEAR(round->transform().position().z, 0.8f, 0.03f);
  Frames(10);
  // Looked up by path, because round may point at a destroyed object by now.
  EXPECT_EQ(Find("/Round"), nullptr);
}

TEST_F(MissionParts, AChangeOfTheEquippedWeaponTakesEffectNextFrame) {
  auto* mp5 = Get<shooter::ShooterWeapon>("/Player/CameraRig/MainCamera/WeaponView/MP5");
  auto* ak = Get<shooter::ShooterWeapon>("/Player/CameraRig/MainCamera/WeaponView/AK47");
  ASSERT_TRUE(mp5 && ak);
  EXPECT_TRUE(mp5->owned);
  EXPECT_FALSE(ak->owned);
  // Only the preference is written; the weapons must notice it by themselves in the next frame.
  eng::Prefs().SetInt("Gun", 3);
  Frames(1);
  EXPECT_FALSE(mp5->owned);
  EXPECT_TRUE(ak->owned);
}

TEST_F(MissionParts, TheAmmunitionPairIsPublishedOnlyWhenItChanges) {
  auto* mp5 = Get<shooter::ShooterWeapon>("/Player/CameraRig/MainCamera/WeaponView/MP5");
  EXPECT_EQ(game::GUI_Controller::magzenebullets, mp5->bulletsLeft);
  game::GUI_Controller::magzenebullets = -1;  // a stale value is left alone...
  Frames(3);
  EXPECT_EQ(game::GUI_Controller::magzenebullets, -1);
  mp5->bulletsLeft -= 1;  // ...until the pair changes
  Frames(1);
  EXPECT_EQ(game::GUI_Controller::magzenebullets, mp5->bulletsLeft);
}

}  // namespace

namespace {

class StartPoint : public missiontest::MissionWorld {};

TEST_F(StartPoint, ThePlayerStartsAtHisLevelsMarkerFacingItsWay) {
  // Each pass loads the scene again in the same host, so marker and player are fetched anew after
  // Play.
  for (int level : {1, 7, 20}) {
    Play("GamePlay2", level);
    const eng::Transform& marker = Find("/StartPoints/Start" + std::to_string(level))->transform();
    const eng::Transform& player = Find("/Player")->transform();
    EXPECT_NEAR(glm::distance(player.position(), marker.position()), 0, 0.05) << level;
    // The dot product of two unit directions is 1 only when they agree; 1e-3 allows about 2.5
    // degrees.
    EXPECT_NEAR(glm::dot(player.forward(), marker.forward()), 1, 1e-3) << level;
  }
}

TEST_F(StartPoint, ALevelWithoutAMarkerLeavesThePlayerWhereTheSceneHasHim) {
  Play("GamePlay2", 25);
  // The scene's own place for the player coincides with the first marker, so that marker serves as
  // the reference.
  const eng::Transform& first = Find("/StartPoints/Start1")->transform();
  EXPECT_NEAR(glm::distance(Find("/Player")->transform().position(), first.position()), 0, 0.05);
}

}  // namespace

namespace {

class SoundSetting : public missiontest::MissionWorld {
 protected:
  int Sounds(const std::string& name) {
    int n = 0;
    for (const auto& s : world().journal().sounds) n += s.sound == name;
    return n;
  }
  // The caller sets soundfx before this, so the scene loads with the setting in place. One run
  // then gives shots, a cry of pain and a pickup to count.
  void FireAndHeal() {
    eng::Prefs().SetInt("Gun", 1);
    Play("GamePlay1");
    Frames(150);  // past the weapon's draw
    auto* input = Get<shooter::ShooterInput>("/Player");
    input->fireHold = true;
    Frames(20);
    input->fireHold = false;
    auto* player = Get<shooter::ShooterPlayer>("/Player");
    // Besides causing the pain sound, this makes room for the health pack, which would otherwise
    // play ui_error instead of pickup.
    player->ApplyDamage(30);
    Get<game::HealthPickup>("/HealthPack")->PickUpItem();
    Frames(2);
  }
};

TEST_F(SoundSetting, EffectsOffSilencesShotsButNotPickups) {
  eng::Prefs().SetInt("soundfx", 2);
  FireAndHeal();
  EXPECT_EQ(Sounds("mp5_fire"), 0);
  EXPECT_EQ(Sounds("pain_big") + Sounds("pain_small"), 0);
  EXPECT_EQ(Sounds("pickup"), 1);
}

TEST_F(SoundSetting, EffectsOnPlaysThem) {
  eng::Prefs().SetInt("soundfx", 1);
  FireAndHeal();
  // The number of shots in 20 frames depends on the rate of fire, so only their presence is
  // checked.
  EXPECT_GT(Sounds("mp5_fire"), 0);
  EXPECT_EQ(Sounds("pain_big"), 1);
  EXPECT_EQ(Sounds("pickup"), 1);
}

}  // namespace

namespace {

// The mission's music with the setting off is not heard, not even for the
// moment the scene is being made: its objects used to start their loops as
// they were made and be stopped by the mission controller a moment later,
// which a busy sound device could mix out as a blip of music.
class MusicSetting : public missiontest::MissionWorld {
 protected:
  // Notes the name of each loop and then passes the call on, so the game still gets the headless
  // device's own answer.
  struct LoopCounter : eng::HeadlessBackend {
    LoopCounter() : HeadlessBackend(1280, 800) {}
    int StartLoop(eng::Sound sound, float volume) override {
      started.push_back(sound.name());
      return HeadlessBackend::StartLoop(sound, volume);
    }
    std::vector<std::string> started;
  };
  std::unique_ptr<eng::HeadlessBackend> MakeDevice() override {
    return std::make_unique<LoopCounter>();
  }
  // The cast holds because MakeDevice above supplies the device that device_ points to.
  const std::vector<std::string>& Started() { return static_cast<LoopCounter*>(device_)->started; }
};

TEST_F(MusicSetting, StartsTheMissionMusicOnlyWhenOn) {
  struct Case {
    const char* scene;
    int music;
    size_t loops;
  };
  // Only the value 1 turns music on: 2 is off, and so is 0.
  const Case cases[] = {{"GamePlay1", 1, 2},
                        {"GamePlay1", 2, 0},
                        {"GamePlay3", 0, 0},
                        {"TrainingMode", 2, 0},
                        {"TrainingMode", 1, 2}};
  for (const Case& c : cases) {
    eng::Prefs().SetInt("music", c.music);
    // One device serves all the cases and its list keeps growing, so each case looks only at the
    // entries added after this point.
    const size_t before = Started().size();
    world().LoadNow(c.scene);
    Frames(2);
    const std::vector<std::string> started(Started().begin() + long(before), Started().end());
    EXPECT_EQ(started.size(), c.loops) << c.scene << " with music " << c.music;
    for (const std::string& name : started) EXPECT_EQ(name, "music_mission") << c.scene;
    EXPECT_EQ(Find("/Music1")->activeSelf(), c.music == 1) << c.scene;
  }
}

}  // namespace
