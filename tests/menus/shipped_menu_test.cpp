// The menus as shipped: the settings tab's buttons stand in two centred
// columns and nothing of its panel lies on anything else of it; the dialogs
// and pages drawn over words hide them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/host.h"
#include "game/input/bindings_page.h"
#include "game/input/controls_page.h"
#include "mission/mission_world.h"
#include "platform/ui.h"
#include "runtime/assets/raster.h"
#include "runtime/core/world.h"
#include "runtime/headless/headless_backend.h"

namespace {

class ShippedMenu : public missiontest::MissionWorld {
 protected:
  // A finger's press and release on the object's picture.
  void Tap(const std::string& path) {
    eng::GameObject* o = host_->world().FindByPath(path);
    ASSERT_NE(o, nullptr) << path;
    const eng::Vec2 at = o->GetComponent<eng::ScreenPicture>()->PixelRect().Center();
    device_->QueuePointer({eng::PointerEvent::Phase::Down, 1, at.x, at.y});
    Frames(2);
    device_->QueuePointer({eng::PointerEvent::Phase::Up, 1, at.x, at.y});
    Frames(2);
  }
  eng::Rect Box(const std::string& name) {
    const std::string path = "/FrontEnd/TabMenu/SettingsPanel" + (name.empty() ? "" : "/" + name);
    eng::GameObject* o = host_->world().FindByPath(path);
    EXPECT_NE(o, nullptr) << name;
    auto* rect = o ? o->GetComponent<eng::UIRect>() : nullptr;
    return rect ? rect->CanvasRect() : eng::Rect{};
  }
};

bool Overlap(const eng::Rect& a, const eng::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST_F(ShippedMenu, TheSettingsTabsLowerButtonsStandUnderTheShareButtonsAndNothingOverlaps) {
  host_->world().LoadNow("Menu");
  Frames(2);
  Tap("/FrontEnd/MainPanel/ArmoryButton");
  Tap("/FrontEnd/TabMenu/TabBar/Settings");
  Frames(60);  // the panel's slide in
  ASSERT_EQ(Box("").Center().y, 390.f) << "the panel is not in";

  const eng::Rect panel = Box("");
  const eng::Rect tweet = Box("Share/Tweet"), post = Box("Share/Post");
  const eng::Rect more = Box("MoreGames"), controls = Box("Controls");
  EXPECT_NEAR(more.Center().x, tweet.Center().x, 0.5f);
  EXPECT_NEAR(controls.Center().x, post.Center().x, 0.5f);
  EXPECT_NEAR(more.Center().y, controls.Center().y, 0.5f);
  EXPECT_NEAR(more.w, tweet.w, 0.5f);
  EXPECT_NEAR(controls.w, post.w, 0.5f);
  // The two columns sit either side of the panel's middle.
  EXPECT_NEAR(tweet.Center().x + post.Center().x, 2 * panel.Center().x, 0.5f);

  const char* const parts[] = {"Header",      "Music",       "SoundFx",    "Quality",
                               "ShareHeader", "Share/Tweet", "Share/Post", "MoreGames",
                               "Controls",    "Tip",         "TipText"};
  std::vector<std::pair<std::string, eng::Rect>> boxes;
  for (const char* name : parts) boxes.emplace_back(name, Box(name));
  for (size_t i = 0; i < boxes.size(); ++i) {
    const eng::Rect& r = boxes[i].second;
    EXPECT_TRUE(r.x >= panel.x && r.y >= panel.y && r.x + r.w <= panel.x + panel.w &&
                r.y + r.h <= panel.y + panel.h)
        << boxes[i].first << " reaches out of the panel";
    for (size_t j = i + 1; j < boxes.size(); ++j)
      EXPECT_FALSE(Overlap(r, boxes[j].second)) << boxes[i].first << " on " << boxes[j].first;
  }
}

// Mode selection's buttons stand in a row under its three cards, one under
// each; they used to sit off to the right.
TEST_F(ShippedMenu, ModeSelectionsButtonsStandUnderItsCards) {
  host_->world().LoadNow("Menu");
  Frames(2);
  Tap("/FrontEnd/MainPanel/PlayButton");
  Frames(30);
  auto box = [&](const char* name) {
    return host_->world()
        .FindByPath(std::string("/FrontEnd/ModePanel/") + name)
        ->GetComponent<eng::UIRect>()
        ->CanvasRect();
  };
  const std::pair<const char*, const char*> columns[] = {
      {"Back", "Mode1"}, {"FreeMode", "Mode2"}, {"Controls", "Mode3"}};
  for (const auto& [button, card] : columns) {
    EXPECT_NEAR(box(button).Center().x, box(card).Center().x, 0.5f) << button << " under " << card;
    EXPECT_NEAR(box(button).w, box("Back").w, 0.5f) << button;
    EXPECT_GT(box(button).y, box(card).y + box(card).h) << button;
  }
}

// The weapon card is drawn in the shop panel's own picture; its top edge
// used to run through the WEAPONS title. No row of the title's box crosses
// the card.
TEST_F(ShippedMenu, TheShopsTitleStandsAboveItsCard) {
  host_->world().LoadNow("Menu");
  Frames(2);
  eng::GameObject* panel = host_->world().FindByPath("/Shop/WeaponPanel");
  eng::GameObject* title = host_->world().FindByPath("/Shop/WeaponPanel/Title");
  ASSERT_TRUE(panel && title);
  const eng::Rect p = panel->GetComponent<eng::UIRect>()->CanvasRect();
  const eng::Rect t = title->GetComponent<eng::UIRect>()->CanvasRect();
  const eng::Picture look = panel->GetComponent<eng::ScreenPicture>()->picture;
  const int W = int(p.w), H = int(p.h);
  const eng::Image image = eng::RasterizePicture(*look.desc, W, H);
  // The panel's plain fill in the middle of the title's box, left of the
  // card; any other colour in the box's rows is the card.
  auto at = [&](int x, int y) { return &image.rgba[size_t(y * W + x) * 4]; };
  const int x0 = int(t.x - p.x), x1 = int(t.x + t.w - p.x);
  const int y0 = int(t.y - p.y), y1 = int(t.y + t.h - p.y);
  int crossed = 0;
  for (int y = std::max(0, y0); y < std::min(H, y1); ++y) {
    const uint8_t* plain = at(int(W * 0.1f), y);
    for (int x = std::max(0, x0); x < std::min(W, x1); ++x)
      crossed += std::abs(int(at(x, y)[0]) - int(plain[0])) > 6 ||
                 std::abs(int(at(x, y)[1]) - int(plain[1])) > 6;
  }
  EXPECT_EQ(crossed, 0) << "pixels of the card under the title";
}

// Every word of the menu under a dialog or the Controls page used to show
// through it at a few per cent. Each of them is drawn with a picture that is
// opaque inside its rounded frame.
TEST_F(ShippedMenu, DialogsAndPagesOverWordsHideThem) {
  host_->world().LoadNow("Menu");
  Frames(2);
  std::vector<std::pair<std::string, eng::Picture>> drawn;
  for (const char* path : {"/FrontEnd/MainPanel/ExitDialog/Box",
                           "/Campaigns/LevelPanel1/LockDialog", "/Campaigns/LevelPanel2/LockDialog",
                           "/Campaigns/LevelPanel3/LockDialog", "/Campaigns/Map/UnlockDialog",
                           "/Campaigns/Map/InsufficientCash", "/Shop/WeaponPanel/Insufficient"}) {
    eng::GameObject* o = host_->world().FindByPath(path);
    ASSERT_NE(o, nullptr) << path;
    drawn.emplace_back(path, o->GetComponent<eng::ScreenPicture>()->picture);
  }
  auto* page = host_->world().FindByPath("/FrontEnd/ControlsPage");
  auto* bindings = host_->world().FindByPath("/FrontEnd/BindingsPage");
  ASSERT_TRUE(page && bindings);
  drawn.emplace_back("the Controls page", page->GetComponent<game::ControlsPage>()->panel);
  drawn.emplace_back("the bindings page", bindings->GetComponent<game::BindingsPage>()->panel);
  for (const auto& [what, picture] : drawn) {
    ASSERT_TRUE(picture) << what;
    constexpr int W = 320, H = 200, inset = 16;  // past the rounded corners
    const eng::Image image = eng::RasterizePicture(*picture.desc, W, H);
    int seeThrough = 0;
    for (int y = inset; y < H - inset; ++y)
      for (int x = inset; x < W - inset; ++x)
        seeThrough += image.rgba[size_t(y * W + x) * 4 + 3] < 255;
    EXPECT_EQ(seeThrough, 0) << what << " (" << picture.name() << ") lets what is under it show";
  }
}

}  // namespace
