// The radar's marker rules at their edges, on a real mission.
#include "game/mission/radar.h"

#include "mission_world.h"

namespace {

using missiontest::MissionWorld;

class RadarRules : public MissionWorld {
 protected:
  void SetUp() override {
    MissionWorld::SetUp();
    Play("GamePlay1");
    Frames(130);  // the radar starts updating two seconds after it woke
    radar = Get<game::Radar>("/Player/Radar");
    ASSERT_TRUE(radar && radar->startradar);
    ASSERT_EQ(radar->radarobjects.size(), 6u);
  }
  // Puts enemy i at `offset` from the radar and lets the radar update.
  void Place(size_t i, eng::Vec3 offset) {
    eng::GameObject* enemy = radar->radarobjects[i]->parent();
    enemy->transform().SetPosition(radar->transform().position() + offset);
    Frames(1);
  }
  bool Shown(eng::GameObject* o) { return eng::LayerName(o->layer()) == "Radar"; }
  bool Hidden(eng::GameObject* o) { return eng::LayerName(o->layer()) == "Invisible"; }
  game::Radar* radar = nullptr;
};

TEST_F(RadarRules, AnEnemyExactlyAtTheRangeShowsHisOwnMarker) {
  radar->switchDistance = 20;
  Place(0, {20, 0, 0});
  EXPECT_TRUE(Shown(radar->radarobjects[0]));
  EXPECT_TRUE(Hidden(radar->borderobjects[0]));
}

TEST_F(RadarRules, AFartherEnemyShowsTheBorderMarkerAtTheRangeInHisDirection) {
  radar->switchDistance = 20;
  Place(1, {0, 0, 50});
  EXPECT_TRUE(Hidden(radar->radarobjects[1]));
  EXPECT_TRUE(Shown(radar->borderobjects[1]));
  const eng::Vec3 d =
      radar->borderobjects[1]->transform().position() - radar->transform().position();
  EXPECT_NEAR(glm::length(d), 20, 1e-3);
  EXPECT_NEAR(d.z, 20, 1e-3);
}

// Hiding is done by layer: the radar's view must draw the one and not the other.
TEST_F(RadarRules, TheRadarViewDrawsTheShownMarkerAndNotTheHiddenOne) {
  radar->switchDistance = 20;
  Place(1, {0, 0, 50});
  auto* view = Get<eng::Camera>("/Player/Radar/RadarView");
  ASSERT_NE(view, nullptr);
  auto drawn = [&](eng::GameObject* o) { return (view->cullingMask & (1 << o->layer())) != 0; };
  EXPECT_TRUE(drawn(radar->borderobjects[1]));
  EXPECT_FALSE(drawn(radar->radarobjects[1])) << "a hidden marker shows on the radar";
}

TEST_F(RadarRules, ADeadEnemysEntriesAreSkippedAndTheListsKeepTheirLength) {
  eng::GameObject* enemy = radar->radarobjects[2]->parent();
  eng::Destroy(enemy);
  Frames(2);
  EXPECT_EQ(radar->radarobjects.size(), 6u);
  EXPECT_EQ(radar->radarobjects[2], nullptr);
  EXPECT_EQ(radar->borderobjects[2], nullptr);
  radar->DestroypreviousRadarPrefabs();
  Frames(1);
  radar->callFunction();
  EXPECT_EQ(radar->radarobjects.size(), 5u);
  EXPECT_EQ(eng::FindGameObjectsWithTag("radarprefab").size(), 10u);
}

}  // namespace
