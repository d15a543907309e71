// The mission's one-off screens (the objective panel at seven seconds, the
// play HUD at its OK) reach the renderer's list of what is coming before
// they show, so that the frame they appear in rasterizes nothing, and that
// frame waits for no store write either.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "mission_world.h"

namespace {

// A picture or text as the renderer keys its textures: what and how large.
using Made = std::tuple<const eng::PictureDesc*, std::string, long, long>;

Made KeyOf(const eng::Draw2D& d) {
  return {d.kind == eng::Draw2D::Kind::Picture ? d.picture : nullptr,
          d.kind == eng::Draw2D::Kind::Text ? d.text : std::string(), std::lround(d.w),
          std::lround(d.h)};
}

class MadeAhead : public missiontest::MissionWorld {
 protected:
  // Runs frames until `until` holds, gathering what was drawn or listed
  // ahead (the renderer has made both); the frame where it first holds is
  // left in `shown`.
  template <class Until>
  bool RunUntil(Until until, int limit) {
    for (int i = 0; i < limit; ++i) {
      Frames(1);
      const eng::RenderFrame& frame = world().lastRenderFrame();
      if (until()) {
        shown = frame.overlay;
        return true;
      }
      for (const eng::Draw2D& d : frame.upcoming) ahead.insert(KeyOf(d));
      for (const eng::Draw2D& d : frame.overlay) ahead.insert(KeyOf(d));
    }
    return false;
  }
  // Pictures (and, with `texts`, texts) of the shown frame not made before.
  std::vector<std::string> NotAhead(const std::set<const eng::PictureDesc*>& only, bool texts) {
    std::vector<std::string> out;
    for (const eng::Draw2D& d : shown) {
      const bool picture = d.kind == eng::Draw2D::Kind::Picture && only.count(d.picture);
      const bool text = texts && d.kind == eng::Draw2D::Kind::Text;
      if ((picture || text) && !ahead.count(KeyOf(d)))
        out.push_back(picture ? d.picture->name : d.text);
    }
    return out;
  }
  const eng::PictureDesc* Picture(const char* name) { return world().assets().Picture(name); }

  std::set<Made> ahead;
  std::vector<eng::Draw2D> shown;
};

TEST_F(MadeAhead, TheObjectivePanelAndThePlayHudAreListedBeforeTheyShow) {
  eng::Prefs().SetInt("currentLevel", 1);
  world().KeepRenderFrames(true);
  world().LoadNow("GamePlay1");
  eng::GameObject* objective = Find("/Briefing/Objective");
  ASSERT_NE(objective, nullptr);
  ASSERT_TRUE(RunUntil([&] { return objective->activeInHierarchy(); }, 60 * 8));
  EXPECT_GE(world().timeSinceLevelLoad(), 7.0 - 1e-6);
  const std::set<const eng::PictureDesc*> panel{Picture("briefing_panel"), Picture("btn_ok")};
  EXPECT_EQ(NotAhead(panel, true), std::vector<std::string>{});
  // The OK button's hover picture shows as soon as the mouse passes over it.
  EXPECT_TRUE(std::any_of(ahead.begin(), ahead.end(), [&](const Made& m) {
    return std::get<0>(m) == Picture("btn_ok_hover");
  }));

  // The first hits' pictures are made before the HUD's frame too.
  for (const char* name : {"hit_marker", "hurt_arc"})
    EXPECT_TRUE(std::any_of(ahead.begin(), ahead.end(), [&](const Made& m) {
      return std::get<0>(m) == Picture(name);
    })) << name;

  Find("/Briefing")->SendMessage("ObjectiveOK");
  ASSERT_TRUE(RunUntil([&] { return Find("/Canvas/Controls")->activeInHierarchy(); }, 2));
  // The radar's dots too, which the minimap makes as it runs.
  const std::set<const eng::PictureDesc*> hud{Picture("hud_fire"),     Picture("crosshair"),
                                              Picture("radar_disc"),   Picture("toggle_minimap_on"),
                                              Picture("radar_player"), Picture("radar_enemy_dot")};
  EXPECT_EQ(NotAhead(hud, false), std::vector<std::string>{});
  // The panel shown once is not kept listed; the pain flash, shown again
  // and again, is, and so are the hit marker and the hurt arc of the first
  // hits.
  Frames(1);
  std::set<const eng::PictureDesc*> listed;
  for (const eng::Draw2D& d : world().lastRenderFrame().upcoming) listed.insert(d.picture);
  EXPECT_FALSE(listed.count(Picture("briefing_panel")));
  for (const char* name : {"damage_vignette", "hit_marker", "hurt_arc"})
    EXPECT_TRUE(listed.count(Picture(name))) << name;
}

// Counts the writes that reach the game's store.
class CountingStore : public eng::PrefStore {
 public:
  explicit CountingStore(eng::PrefStore& inner) : inner_(inner) {}
  int32_t GetInt(std::string_view key) const override { return inner_.GetInt(key); }
  std::string GetString(std::string_view key) const override { return inner_.GetString(key); }
  void SetInt(std::string_view key, int32_t value) override {
    written.emplace_back(key);
    inner_.SetInt(key, value);
  }
  void SetString(std::string_view key, std::string_view value) override {
    written.emplace_back(key);
    inner_.SetString(key, value);
  }
  void Clear() override { inner_.Clear(); }
  void Batch(const std::function<void()>& writes) override { inner_.Batch(writes); }

  std::vector<std::string> written;

 private:
  eng::PrefStore& inner_;
};

// Each write is synced to disk before it returns, milliseconds on a phone's
// flash: on a fresh store the minimap toggle's first setting used to be
// written by its start, in the frame the HUD appears in. The setting is
// there before OK, and the HUD's frames write nothing.
TEST_F(MadeAhead, ThePlayHudAppearsWithoutAStoreWrite) {
  eng::Prefs().SetInt("currentLevel", 1);
  world().LoadNow("GamePlay1");
  Frames(2);
  EXPECT_EQ(eng::Prefs().GetInt("minimap"), 1);
  CountingStore counting(eng::Prefs());
  eng::PrefStore& saved = eng::Prefs();
  eng::SetPrefs(&counting);
  Find("/Briefing")->SendMessage("ObjectiveOK");
  Frames(3);
  eng::SetPrefs(&saved);
  ASSERT_TRUE(Find("/Canvas/Controls/MinimapToggle")->activeInHierarchy());
  EXPECT_EQ(counting.written, std::vector<std::string>{});
  EXPECT_EQ(eng::Prefs().GetInt("minimap"), 1);
}

}  // namespace
