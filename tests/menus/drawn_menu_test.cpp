// The drawn main menu on a screen that is not 1280 x 800: the reference
// canvas is stretched separately in each direction, so a press lands on the
// button only inside its stretched rectangle.

#include <gtest/gtest.h>

#include "game/input/controls_page.h"
#include "game/menus/main_menu.h"
#include "game/menus/menu_controller.h"
#include "menu_world.h"
#include "param_names.h"
#include "runtime/core/settings.h"

namespace {

struct Press {
  float x, y;
  bool hitsPlay;
};
void PrintTo(const Press& p, std::ostream* os) {
  *os << "at " << p.x << " " << p.y << (p.hitsPlay ? " plays" : " misses");
}

class DrawnMenu : public ::testing::TestWithParam<Press> {};

TEST_P(DrawnMenu, PlayCoversItsStretchedRectangle) {
  menustest::MenuWorld w(1920, 1080);
  eng::GameObject* map = w.Create("Map");
  map->SetActive(false);
  eng::GameObject* menuObject = w.Create("Menu");
  auto* menu = menuObject->AddComponent<game::MainMenu>();
  menu->mapSelection = map;
  w.Frames(2);
  EXPECT_FLOAT_EQ(menu->scale.x, 1.5f);
  EXPECT_FLOAT_EQ(menu->scale.y, 1.35f);
  EXPECT_FLOAT_EQ(menu->scale.z, 1.f);

  const Press p = GetParam();
  w.backend.QueuePointer({eng::PointerEvent::Phase::Down, 1, p.x, p.y});
  w.Frames(1);
  w.backend.QueuePointer({eng::PointerEvent::Phase::Up, 1, p.x, p.y});
  w.Frames(2);
  EXPECT_EQ(map->activeSelf(), p.hitsPlay);
  EXPECT_EQ(menuObject->activeSelf(), !p.hitsPlay);
}

// Play spans (450, 769.5) to (844.5, 868.05) on this screen.
INSTANTIATE_TEST_SUITE_P(Presses, DrawnMenu,
                         ::testing::Values(Press{452, 772, true}, Press{842, 866, true},
                                           Press{647, 818, true}, Press{447, 818, false},
                                           Press{647, 767, false}, Press{847, 818, false},
                                           Press{647, 871, false},
                                           // Where Play would be without the stretch.
                                           Press{431, 606, false}),
                         sftest::PrintedName());

TEST(DrawnMenuDialog, ExitHidesTheButtonsUntilNo) {
  eng::LoadSettingsText(R"({"links": {"moreGames": "https://example.org/more"}})", "test settings");
  menustest::MenuWorld w;
  auto* menu = w.Create("Menu")->AddComponent<game::MainMenu>();
  w.Frames(2);
  auto tap = [&](float x, float y) {
    w.backend.QueuePointer({eng::PointerEvent::Phase::Down, 1, x, y});
    w.Frames(1);
    w.backend.QueuePointer({eng::PointerEvent::Phase::Up, 1, x, y});
    w.Frames(2);
  };
  tap(37 + 100, 660 + 30);  // Exit
  EXPECT_TRUE(menu->exitbox);
  tap(565 + 100, 660 + 30);  // where More games was: nothing there now
  EXPECT_TRUE(w.world->journal().urls.empty());
  tap(660 + 100, 360 + 30);  // No
  EXPECT_FALSE(menu->exitbox);
  tap(565 + 100, 660 + 30);  // More games is back
  ASSERT_EQ(w.world->journal().urls.size(), 1u);
  EXPECT_EQ(w.world->journal().urls[0].second, "https://example.org/more");
}

// The drawn menu quits on the back key at once; over its Controls page the
// key is the page's, whichever of the two looks at the key first.
class DrawnMenuBackKey : public ::testing::TestWithParam<bool> {};

TEST_P(DrawnMenuBackKey, ClosesTheControlsPageAndQuitsOnlyOnTheNextPress) {
  menustest::MenuWorld w;
  game::ControlsPage* page = nullptr;
  game::MenuController* back = nullptr;
  auto makePage = [&] { page = w.Create("Page")->AddComponent<game::ControlsPage>(); };
  auto makeBack = [&] { back = w.Create("BackKey")->AddComponent<game::MenuController>(); };
  if (GetParam()) {
    makePage();
    makeBack();
  } else {
    makeBack();
    makePage();
  }
  back->controlsPage = page;
  w.Frames(2);
  page->Open();
  w.Frames(1);
  // Held for three frames: the press that closed the page quits nothing.
  w.backend.QueueKey("escape", true);
  w.Frames(3);
  EXPECT_FALSE(page->Up());
  EXPECT_FALSE(w.world->quitRequested());
  w.backend.QueueKey("escape", false);
  w.Frames(1);
  EXPECT_FALSE(w.world->quitRequested());
  w.backend.QueueKey("escape", true);
  w.Frames(1);
  EXPECT_TRUE(w.world->quitRequested());
}

INSTANTIATE_TEST_SUITE_P(UpdateOrders, DrawnMenuBackKey, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "PageFirst" : "MenuFirst"; });

}  // namespace
