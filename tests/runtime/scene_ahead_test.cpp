// A scene whose load is held (the menu behind the splash) is built while it
// waits and only woken at the switch; what it will draw goes to the
// renderer ahead of time.
#include <gtest/gtest.h>

#include <map>

#include <nlohmann/json.hpp>

#include "platform/component.h"
#include "platform/ui.h"
#include "runtime/scene/scene_loader.h"
#include "test_world.h"

namespace {

class AheadProbe : public eng::Component {
 public:
  static inline int alive = 0, awoken = 0;
  AheadProbe() { ++alive; }
  ~AheadProbe() override { --alive; }
  void Awake() override { ++awoken; }
  static void Describe(eng::TypeBuilder<AheadProbe>&) {}
};
SF_COMPONENT(AheadProbe);

using nlohmann::json;

json Picture(const char* name, const char* picture, bool active, json pos) {
  return {{"name", name},
          {"active", active},
          {"components",
           {{{"type", "UIRect"}, {"pos", pos}, {"size", {200, 100}}},
            {{"type", "ScreenPicture"}, {"picture", picture}}}}};
}

struct Fixture {
  sftest::TestWorld t;
  std::map<std::string, json> files;
  int builds = 0;

  Fixture() {
    t.assets.LoadJson(json::parse(R"({"pictures": {"card": {"width": 64, "height": 32},
                                                   "hidden": {"width": 8, "height": 8}}})"),
                      "pictures.json");
    files["First"] = {{"objects", json::array({{{"name", "Old"}}})}};
    files["Next"] = {{"objects",
                      {{{"name", "Menu"},
                        {"components", {{{"type", "AheadProbe"}}}},
                        {"children",
                         {Picture("Card", "card", true, {10, 20}),
                          Picture("Gone", "hidden", false, {0, 0})}}}}}};
    t.world.SetCatalogue({"First", "Next"});
    t.world.SetSceneBuilder([this](eng::World& w, const std::string& name) {
      ++builds;
      return eng::SceneLoader::BuildFrom(w, files.at(name), name + ".json");
    });
    AheadProbe::awoken = 0;
    t.world.LoadNow("First");
    builds = 0;
  }
};

TEST(SceneAhead, HeldLoadIsBuiltOnceWhileItWaitsAndOnlyWokenAtTheSwitch) {
  Fixture f;
  std::vector<eng::Draw2D> upcoming;
  f.t.backend.OnFrame([&](const eng::RenderFrame& frame) { upcoming = frame.upcoming; });
  auto load = f.t.world.RequestLoadAsync("Next");
  load->allowSceneActivation = false;
  f.t.Frames(5);
  EXPECT_EQ(f.builds, 1);
  EXPECT_EQ(f.t.world.activeScene(), "First");
  EXPECT_EQ(f.t.world.FindByPath("/Menu"), nullptr);  // not in the world yet
  EXPECT_EQ(f.t.ObjectCount(), 1);
  EXPECT_EQ(AheadProbe::awoken, 0);
  // Only what would show, laid out as it will be.
  ASSERT_EQ(upcoming.size(), 1u);
  EXPECT_EQ(upcoming[0].picture, f.t.assets.Picture("card"));
  // Centred on the canvas's centre, moved by its position.
  const float sx = 1280.f / eng::kCanvasWidth, sy = 800.f / eng::kCanvasHeight;
  EXPECT_FLOAT_EQ(upcoming[0].x, (eng::kCanvasWidth / 2 + 10 - 100) * sx);
  EXPECT_FLOAT_EQ(upcoming[0].y, (eng::kCanvasHeight / 2 + 20 - 50) * sy);
  EXPECT_FLOAT_EQ(upcoming[0].w, 200 * sx);
  EXPECT_FLOAT_EQ(upcoming[0].h, 100 * sy);

  load->allowSceneActivation = true;
  f.t.Frames(2);
  EXPECT_EQ(f.builds, 1);  // the switch took the scene made ahead
  EXPECT_EQ(f.t.world.activeScene(), "Next");
  EXPECT_TRUE(load->isDone);
  ASSERT_NE(f.t.world.FindByPath("/Menu/Card"), nullptr);
  EXPECT_EQ(AheadProbe::awoken, 1);
  EXPECT_EQ(AheadProbe::alive, 1);
  EXPECT_TRUE(upcoming.empty());
}

TEST(SceneAhead, AnotherSceneLoadedMeanwhileLeavesNothingOfTheHeldOne) {
  Fixture f;
  auto load = f.t.world.RequestLoadAsync("Next");
  load->allowSceneActivation = false;
  f.t.Frames(3);
  ASSERT_EQ(AheadProbe::alive, 1);
  f.t.world.RequestLoad("First");
  f.t.Frames(2);
  EXPECT_EQ(AheadProbe::alive, 0);
  EXPECT_EQ(AheadProbe::awoken, 0);
  EXPECT_EQ(f.t.world.FindByPath("/Menu"), nullptr);
  // Allowed after all, the abandoned load does nothing.
  load->allowSceneActivation = true;
  f.t.Frames(2);
  EXPECT_EQ(f.t.world.activeScene(), "First");
}

TEST(SceneAhead, AFaultyHeldSceneIsReportedByTheSwitchAsBefore) {
  Fixture f;
  f.files["Next"]["objects"][0]["components"][0]["colour"] = 3;
  auto load = f.t.world.RequestLoadAsync("Next");
  load->allowSceneActivation = false;
  f.t.Frames(3);
  EXPECT_EQ(f.t.world.TakeLoadError(), "");
  load->allowSceneActivation = true;
  f.t.Frames(2);
  EXPECT_EQ(f.t.world.activeScene(), "First");
  EXPECT_EQ(AheadProbe::alive, 0);
  EXPECT_NE(f.t.world.TakeLoadError().find("Next.json"), std::string::npos);
}

}  // namespace

// A hidden part of the live scene marked as shown soon is listed too: what
// shows by being shown comes first, what also waits for a hidden parent
// after it; an unmarked hidden part is not listed.
TEST(SceneAhead, MarkedHiddenPartsOfTheLiveSceneAreListedWhatCanShowFirstFirst) {
  Fixture f;
  json waiting = Picture("Waiting", "card", false, {0, 0});
  waiting["components"].push_back({{"type", "ShownAhead"}});
  json panel = Picture("Panel", "hidden", false, {0, 0});
  panel["components"].push_back({{"type", "ShownAhead"}});
  f.files["Live"] = {
      {"objects",
       {{{"name", "Rig"}, {"active", false}, {"children", {waiting}}},
        {{"name", "Canvas"}, {"children", {panel, Picture("Plain", "card", false, {0, 0})}}}}}};
  f.t.world.SetCatalogue({"First", "Next", "Live"});
  f.t.world.LoadNow("Live");
  std::vector<eng::Draw2D> upcoming;
  f.t.backend.OnFrame([&](const eng::RenderFrame& frame) { upcoming = frame.upcoming; });
  f.t.Frames(1);
  ASSERT_EQ(upcoming.size(), 2u);
  EXPECT_EQ(upcoming[0].picture, f.t.assets.Picture("hidden"));
  EXPECT_EQ(upcoming[1].picture, f.t.assets.Picture("card"));
  f.t.world.FindByPath("/Canvas/Panel")->SetActive(true);
  f.t.Frames(1);
  ASSERT_EQ(upcoming.size(), 1u);  // shown, it is drawn instead
  EXPECT_EQ(upcoming[0].picture, f.t.assets.Picture("card"));
}
