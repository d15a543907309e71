// The scene utilities of the free-play range, in the shipped scene.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "app/host.h"
#include "game/input/camera_rotation.h"
#include "game/input/control_layout.h"
#include "game/mission/gui_controller.h"
#include "game/utilities/door_trigger.h"
#include "game/utilities/orbit_camera.h"
#include "game/utilities/screen_edge_marker.h"
#include "runtime/headless/headless_backend.h"

namespace {

class Range : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder per test process: ctest runs the tests side by side.
    dir_ = std::filesystem::temp_directory_path() /
           ("utilities-test-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    app::Options options;
    options.headless = true;
    options.data = SF_SOURCE_DIR;
    options.prefs = (dir_ / "prefs.db").string();
    host_ = std::make_unique<app::Host>(options);
    host_->Prepare(std::make_unique<eng::HeadlessBackend>(1280, 800));
    host_->world().LoadNow("TrainingMode");
    Frames(2);
    // Past the briefing and the weapon box: the player is in the range.
    auto* player = Find("/Player");
    ASSERT_NE(player, nullptr);
    if (auto* box = Find("/WeaponBox/Box")) box->SetActive(false);
    player->SetActive(true);
    Frames(2);
  }
  void TearDown() override {
    host_.reset();
    std::filesystem::remove_all(dir_);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) host_->Frame();
  }
  eng::GameObject* Find(const char* path) { return host_->world().FindByPath(path); }
  void PutPlayerAt(eng::Vec3 foot) {
    Find("/Player")->GetComponent<eng::CharacterController>()->Teleport(foot);
    Frames(6);
  }

  std::filesystem::path dir_;
  std::unique_ptr<app::Host> host_;
};

TEST_F(Range, TheDoorOpensFromItsPromptOnlyWhileThePlayerStandsAtIt) {
  auto* zone = Find("/Armory/DoorZone")->GetComponent<game::DoorTrigger>();
  auto* prompt = Find("/UtilityCanvas/DoorPrompt");
  auto* door = Find("/Armory/Door");
  const float shut = door->transform().position().y;

  zone->Use();  // from afar: nothing
  Frames(60);
  EXPECT_FALSE(zone->open);
  EXPECT_FALSE(prompt->activeSelf());

  PutPlayerAt({-19, 0, -14.2f});
  EXPECT_TRUE(prompt->activeSelf());
  zone->Use();
  Frames(60);
  EXPECT_TRUE(zone->open);
  EXPECT_NEAR(door->transform().position().y, shut + zone->openHeight, 1e-3f);

  PutPlayerAt({-9, 0, -7});
  EXPECT_FALSE(prompt->activeSelf());
}

TEST_F(Range, TheMarkerSitsOnTheScreenEdgeWhenTheArmoryIsBehindTheView) {
  auto* marker = Find("/ArmoryMarker")->GetComponent<game::ScreenEdgeMarker>();
  auto* rect = Find("/ArmoryMarker")->GetComponent<eng::UIRect>();
  Frames(2);
  // The range starts looking up-range, away from the hut behind the start.
  EXPECT_TRUE(marker->atEdge);
  // On the edge, or moved in from it just past a part of the HUD.
  const eng::Vec2 p = rect->pos;
  const bool onEdge =
      p.x <= marker->margin + 0.5f || p.x >= eng::kCanvasWidth - marker->margin - 0.5f ||
      p.y <= marker->margin + 0.5f || p.y >= eng::kCanvasHeight - marker->margin - 0.5f;
  const eng::Rect m = rect->CanvasRect();
  const bool besideTheHud =
      std::any_of(marker->keepClear.begin(), marker->keepClear.end(), [&](const eng::Rect& r) {
        return game::Overlap({m.x - 5, m.y - 5, m.w + 10, m.h + 10}, r) && !game::Overlap(m, r);
      });
  EXPECT_TRUE(onEdge || besideTheHud) << p.x << ", " << p.y;
}

// A marker that would lie on a part it keeps clear of moves towards the
// middle, along the way it points, until it is off every such part.
TEST(KeepClear, MovesAlongTheLineToTheMiddleOffEveryPartItWouldCover) {
  const eng::Vec2 middle{640, 400}, half{22, 22};
  const eng::Rect health{20, 270, 200, 125}, ammo{20, 170, 250, 100}, counter{130, 52, 300, 90};
  struct Case {
    const char* what;
    eng::Vec2 at;
    std::vector<eng::Rect> clear;
    bool moves;
  };
  const Case cases[] = {
      {"on the left edge over the health box", {60, 330}, {health, ammo, counter}, true},
      {"in the top left corner, over the counter and then the ammunition",
       {120, 70},
       {health, ammo, counter},
       true},
      {"beside the boxes", {60, 600}, {health, ammo, counter}, false},
      {"nothing to keep clear of", {60, 330}, {}, false},
      {"a part that holds the middle itself", {60, 330}, {{0, 0, 1280, 800}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const eng::Vec2 to = game::KeepClear(c.at, half, middle, c.clear);
    EXPECT_EQ(to != c.at, c.moves) << to.x << ", " << to.y;
    if (!c.moves) continue;
    // Still on the way from the middle to where it was.
    const eng::Vec2 way = glm::normalize(c.at - middle), now = to - middle;
    EXPECT_NEAR(way.x * now.y - way.y * now.x, 0, 1e-2f);
    EXPECT_GT(glm::dot(way, now), 0);
    for (const eng::Rect& r : c.clear) {
      const bool covers = to.x + half.x > r.x && to.x - half.x < r.x + r.w && to.y + half.y > r.y &&
                          to.y - half.y < r.y + r.h;
      EXPECT_FALSE(covers) << "still on " << r.x << "," << r.y;
    }
  }
}

// Turned every way, the armory's marker lies on none of the HUD's read-outs
// nor on the map and its toggle.
TEST_F(Range, TheArmoryMarkerKeepsClearOfTheHud) {
  Find("/Briefing")->SendMessage("ObjectiveOK");
  Frames(2);
  ASSERT_TRUE(Find("/Canvas/Controls/MinimapToggle")->activeInHierarchy());
  auto* rect = Find("/ArmoryMarker")->GetComponent<eng::UIRect>();
  auto* look = Find("/Canvas/TouchLook")->GetComponent<game::Camera_Rotation>();
  eng::Transform& rig = Find("/Player/CameraRig")->transform();
  std::vector<eng::Rect> clear = Find("/HUD")->GetComponent<game::GUI_Controller>()->ReadoutRects();
  for (const char* part : {"/Canvas/Minimap", "/Canvas/Controls/MinimapToggle"})
    clear.push_back(Find(part)->GetComponent<eng::UIRect>()->CanvasRect());
  const float start = look->yaw;
  for (int turn = 0; turn < 360; turn += 10) {
    look->yaw = start + float(turn);
    rig.SetEulerAngles({0, start + float(turn), 0});
    Frames(1);
    const eng::Rect m = rect->CanvasRect();
    for (const eng::Rect& r : clear)
      EXPECT_FALSE(game::Overlap(m, r)) << "turned " << turn << ": the marker at " << m.x << ","
                                        << m.y << " lies on " << r.x << "," << r.y;
  }
}

TEST_F(Range, TheOverviewCamerasCircleTheirTargetsAtTheirDistance) {
  Find("/Overview")->SetActive(true);
  Frames(30);
  for (const char* path : {"/Overview/RangeCamera", "/Overview/TargetCamera"}) {
    auto* cam = Find(path)->GetComponent<game::OrbitCamera>();
    float d = glm::distance(cam->transform().position(), cam->target->transform().position());
    EXPECT_NEAR(d, cam->distance, 1e-2f) << path;
    EXPECT_GE(cam->pitch, cam->yMinLimit);
    EXPECT_LE(cam->pitch, cam->yMaxLimit);
  }
}

}  // namespace
