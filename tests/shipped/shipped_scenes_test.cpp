// Every component the game is made of must be placed in a shipped scene:
// a component that exists only in code never reaches a player.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "app/host.h"
#include "expanded_scene.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "runtime/headless/headless_backend.h"
#include "runtime/scene/canonical.h"

namespace {

const char* const kRequired[] = {
    // Start-up and scene flow.
    "SplashController",
    "LoadingScreen",
    // Front end.
    "Main",
    "MenuController",
    "ModeSelection",
    "musicController",
    "soundfxController",
    "graphicsController",
    "SettingAnimationLoader",
    "TextureController",
    "playActive",
    "settingactive",
    "weaponActive",
    "TextureController2",
    "closeButton",
    "CancelButton",
    "textur",
    "guiTexturescaling",
    "nullParent",
    "UI_FadeOut",
    "UI_SlideIn",
    "MainMenu",
    "share",
    // Campaigns and levels.
    "Campaign1_Unlock",
    "Campaign2_Unlock",
    "Campaign3_Unlock",
    "Campaign4_Unlock",
    "Compaign1Controller",
    "Compaign2Controller",
    "Compaign3Controller",
    "Compaign4Controller",
    "MissionUnlock",
    "MapButtonClicker",
    "compaign1Animation",
    "compaign2Animation",
    "compaign3Animation",
    "Compaign4Animation",
    "Levelselection",
    "Levelselection1",
    "Levelselection2",
    "CurrentLevel",
    "leftLevelChange",
    "rightLevelChange",
    "LevelButtonClicker",
    "LevelLoader",
    "LevelAnimationLoader",
    // Weapon shop.
    "GunsController",
    "sceneGunsController",
    "CashText",
    "WeaponAnimationcontroller",
    "BuyWeaponButton",
    "sceneBuyButton",
    "EquipButton",
    "sceneEquipButton",
    "weaponLeftButton",
    "weaponRightButton",
    "sceneWeapongLeft",
    "sceneWeapongRight",
    // Missions.
    "GameController",
    "GUI_Controller",
    "SelectGun",
    "HealthPickup",
    "ElevatorCrushCollider",
    "EdgeClimbTriggerActivate",
    "Bullet",
    "Radar",
    "MiniMapController",
    "Para",
    "TouchLogic",
    "Camera_Rotation",
    "JoystickEvent",
    "CameraKick",
    // Advertising.
    "Adds",
    "BannerAdScript",
    "VideoAdHelper",
    "AddIds",
    // Scene utilities.
    "FrameRateCounter",
    "DoorTrigger",
    "OrbitCamera",
    "ScreenEdgeMarker",
    "TextOverride",
    "HiddenWhileShown",
    "EnemyMarker",
};

class ShippedScenes : public ::testing::Test {
 protected:
  void SetUp() override {
    app::Options options;
    options.headless = true;
    options.data = SF_SOURCE_DIR;
    // One folder per test process: ctest runs the tests side by side.
    storeDir_ = std::filesystem::temp_directory_path() /
                ("shipped-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    options.prefs = (storeDir_ / "prefs.db").string();
    host_ = std::make_unique<app::Host>(options);
    auto backend = std::make_unique<eng::HeadlessBackend>(1280, 800);
    headless_ = backend.get();
    host_->Prepare(std::move(backend));
  }
  void TearDown() override {
    host_.reset();
    std::filesystem::remove_all(storeDir_);
  }
  std::filesystem::path storeDir_;
  std::unique_ptr<app::Host> host_;
  eng::HeadlessBackend* headless_ = nullptr;  // the device behind the host's ad-card layer
};

TEST_F(ShippedScenes, EveryComponentOfTheGameIsPlacedInSomeScene) {
  std::set<std::string> placed;
  for (const std::string& scene : host_->world().catalogue()) {
    ASSERT_NO_THROW(host_->world().LoadNow(scene)) << scene;
    host_->world().ForEachObject([&](eng::GameObject* o) {
      for (auto& c : o->components())
        for (const eng::TypeInfo* t = &c->type(); t; t = t->base) placed.insert(t->name);
    });
  }
  for (const char* type : kRequired) EXPECT_TRUE(placed.count(type)) << type << " is in no scene";
}

TEST_F(ShippedScenes, EverySceneLoadsAndRunsAFewFrames) {
  for (const std::string& scene : host_->world().catalogue()) {
    ASSERT_NO_THROW(host_->world().LoadNow(scene)) << scene;
    for (int i = 0; i < 30; ++i) host_->Frame();
    EXPECT_EQ(host_->world().TakeLoadError(), "") << scene;
  }
}

// The solid boxes levels are built from, in the world: their extent on each
// axis, for those turned only by quarter turns.
struct Piece {
  std::string path;
  std::array<float, 3> lo, hi;
};

std::vector<Piece> LevelPieces(eng::World& world) {
  std::vector<Piece> out;
  world.ForEachObject([&](eng::GameObject* o) {
    auto* mesh = o->GetComponent<eng::MeshRenderer>();
    auto* collider = o->GetComponent<eng::BoxCollider>();
    if (!mesh || mesh->mesh != "box" || !mesh->visible || !collider || collider->isTrigger) return;
    const eng::Transform& t = o->transform();
    const glm::mat3 turn = glm::mat3_cast(t.rotation());
    const eng::Vec3 size = mesh->size * t.lossyScale();
    const eng::Vec3 centre = t.position() + turn * (mesh->offset * t.lossyScale());
    Piece p{o->Path(), {}, {}};
    for (int axis = 0; axis < 3; ++axis) {
      float half = 0;
      for (int k = 0; k < 3; ++k) {
        const float c = std::fabs(turn[k][axis]);
        if (c > 1e-4f && c < 1 - 1e-4f) return;  // turned at a slant: its faces meet no grid
        half += c * size[k] / 2;
      }
      p.lo[axis] = centre[axis] - half;
      p.hi[axis] = centre[axis] + half;
    }
    out.push_back(p);
  });
  return out;
}

// Two faces in one plane, facing the same way and overlapping, fight over
// every pixel they share: the picture flickers between the two as the view
// moves. Pieces may meet, back to back or edge to edge, but never overlap so.
TEST_F(ShippedScenes, LevelPiecesHaveNoCoplanarFacesThatOverlap) {
  for (const std::string& scene : host_->world().catalogue()) {
    ASSERT_NO_THROW(host_->world().LoadNow(scene)) << scene;
    host_->Frame();
    const std::vector<Piece> pieces = LevelPieces(host_->world());
    for (size_t i = 0; i < pieces.size(); ++i)
      for (size_t j = i + 1; j < pieces.size(); ++j) {
        const Piece &a = pieces[i], &b = pieces[j];
        for (int axis = 0; axis < 3; ++axis) {
          const int u = (axis + 1) % 3, v = (axis + 2) % 3;
          const bool across = std::min(a.hi[u], b.hi[u]) - std::max(a.lo[u], b.lo[u]) > 1e-3f &&
                              std::min(a.hi[v], b.hi[v]) - std::max(a.lo[v], b.lo[v]) > 1e-3f;
          if (!across) continue;
          const char* names[] = {"x", "y", "z"};
          EXPECT_GT(std::fabs(a.lo[axis] - b.lo[axis]), 1e-3f)
              << scene << ": " << a.path << " and " << b.path << " share the face at "
              << names[axis] << " = " << a.lo[axis];
          EXPECT_GT(std::fabs(a.hi[axis] - b.hi[axis]), 1e-3f)
              << scene << ": " << a.path << " and " << b.path << " share the face at "
              << names[axis] << " = " << a.hi[axis];
        }
      }
  }
}

// Each scene's expanded objects, recorded as one digest per scene. Rewriting a
// scene file into another form must leave them as they were; a change meant to
// alter play is recorded again with SF_RECORD_EXPANDED=1.
TEST_F(ShippedScenes, ExpandedObjectsMatchTheRecordedDigests) {
  const std::string record = std::string(SF_SOURCE_DIR) + "/tests/shipped/expanded_scenes.txt";
  std::map<std::string, std::string> recorded;
  {
    std::ifstream in(record);
    std::string scene, digest;
    while (in >> scene >> digest) recorded[scene] = digest;
  }
  const bool recording = std::getenv("SF_RECORD_EXPANDED") != nullptr;
  std::ostringstream fresh;
  const std::filesystem::path dumps = SF_EXPANDED_DIR;
  std::filesystem::create_directories(dumps);
  for (const std::string& scene : host_->world().catalogue()) {
    std::string text;
    ASSERT_NO_THROW(text = shipped::ExpandedScene(host_->world(),
                                                  std::string(SF_SOURCE_DIR) + "/scenes", scene))
        << scene;
    char digest[17];
    std::snprintf(digest, sizeof digest, "%016llx",
                  static_cast<unsigned long long>(shipped::Digest(text)));
    fresh << scene << " " << digest << "\n";
    std::ofstream(dumps / (scene + ".txt")) << text;
    if (!recording) {
      EXPECT_EQ(recorded[scene], digest)
          << scene << " builds different objects than recorded; its expansion is in "
          << dumps / (scene + ".txt")
          << " (if the change is meant, record it with SF_RECORD_EXPANDED=1 "
             "build/tests/shipped/shipped_tests)";
    }
  }
  if (recording) std::ofstream(record) << fresh.str();
}

// Scene files are kept in one form, so that a diff shows only what changed.
TEST(ShippedSceneFiles, AreInCanonicalForm) {
  int files = 0;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(std::string(SF_SOURCE_DIR) + "/scenes")) {
    if (entry.path().extension() != ".json") continue;
    ++files;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(eng::scene::CanonicalText(nlohmann::ordered_json::parse(text.str())), text.str())
        << entry.path() << " is not in canonical form: rewrite it with scripts/format-scenes";
  }
  EXPECT_GT(files, 0);
}

TEST_F(ShippedScenes, TheMouseMayHoverAButtonWhoseSceneGoesAway) {
  auto& world = host_->world();
  auto& backend = *headless_;
  world.LoadNow("Menu");
  for (int i = 0; i < 5; ++i) host_->Frame();
  eng::GameObject* play = world.FindByPath("/FrontEnd/MainPanel/PlayButton");
  ASSERT_NE(play, nullptr);
  eng::Vec2 c = play->GetComponent<eng::ScreenPicture>()->PixelRect().Center();
  backend.QueuePointer({eng::PointerEvent::Phase::Move, -1, c.x, c.y});
  host_->Frame();
  // The hovered button is destroyed with its scene; the next move must not
  // send its exit to an object that no longer exists.
  world.LoadNow("TrainingMode");
  backend.QueuePointer({eng::PointerEvent::Phase::Move, -1, 10, 10});
  host_->Frame();
  backend.QueuePointer({eng::PointerEvent::Phase::Move, -1, c.x, c.y});
  host_->Frame();
  EXPECT_EQ(world.activeScene(), "TrainingMode");
}

// What the menus call a campaign is what its missions call it, and the
// training range briefs for target practice, not for a campaign.
TEST_F(ShippedScenes, CampaignNamesAndBriefingsAgree) {
  auto& world = host_->world();
  auto text = [&](const std::string& path) {
    eng::GameObject* o = world.FindByPath(path);
    auto* t = o ? o->GetComponent<eng::ScreenText>() : nullptr;
    std::string words, out;
    if (!t) return std::string("(no text at " + path + ")");
    // Spacing is a matter of layout: compare the words.
    std::istringstream in(t->text);
    while (in >> words) out += (out.empty() ? "" : " ") + words;
    return out;
  };
  world.LoadNow("Menu");
  std::string onMap[5];
  for (int c = 1; c <= 4; ++c) onMap[c] = text("/Campaigns/LevelScreen/Page" + std::to_string(c));
  const std::string campaignGoal = [&] {
    world.LoadNow("GamePlay1");
    host_->Frame();
    return text("/Briefing/Objective/Goal");
  }();
  for (int c = 1; c <= 4; ++c) {
    world.LoadNow("GamePlay" + std::to_string(c));
    host_->Frame();
    EXPECT_EQ(text("/Intro/Title"), onMap[c]) << "campaign " << c;
  }
  world.LoadNow("TrainingMode");
  host_->Frame();
  const std::string trainingGoal = text("/Briefing/Objective/Goal");
  EXPECT_NE(trainingGoal, campaignGoal);
  EXPECT_NE(trainingGoal.find("target"), std::string::npos) << trainingGoal;
}

}  // namespace
