// The layout editor's limits: aspect classes, the safe area, the grid, the
// size limits and overlaps, as tables.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/input/control_layout.h"
#include "param_names.h"

namespace {

using game::Layout;
using game::Place;

// The ratio is taken long side over short, so 1080 x 2340 and 2340 x 1080 land in the same class.
// 2400 x 1080 is 2.22, nearer to 19.5:9 (2.17) than to 21:9 (2.33). A screen of 0 x 0 has no ratio
// and must still yield 4:3.
TEST(AspectClass, AScreenFallsInTheNearestClassHoweverItIsHeld) {
  struct Case {
    int w, h;
    const char* want;
  } cases[] = {{1280, 800, "16:10"},   {1920, 1080, "16:9"}, {2340, 1080, "19.5:9"},
               {1080, 2340, "19.5:9"}, {1024, 768, "4:3"},   {2560, 1080, "21:9"},
               {2400, 1080, "19.5:9"}, {0, 0, "4:3"}};
  for (const Case& c : cases) EXPECT_EQ(game::AspectClass(c.w, c.h), c.want) << c.w << " x " << c.h;
}

struct PlaceCase {
  const char* what;
  const char* aspect;
  int which;  // the control moved
  eng::Rect want;
  // Empty when the placement must be refused, otherwise the exact rectangle expected after
  // snapping and clamping.
  std::optional<eng::Rect> got;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PlaceCase.
void PrintTo(const PlaceCase& c, std::ostream* os) {
  *os << c.what << " " << c.aspect;
}

class Placing : public ::testing::TestWithParam<PlaceCase> {};

// Control 0 stands at (100, 100), control 1 at (400, 100), the pause button at
// (900, 600); the others are unset.
TEST_P(Placing, KeepsTheControlOnTheGridInsideTheSafeAreaAndOffTheOthers) {
  const PlaceCase& c = GetParam();
  Layout layout{};
  layout[0] = {100, 100, 100, 100};
  layout[1] = {400, 100, 100, 100};
  layout[game::kPause] = {900, 600, 101, 95};
  auto got = Place(layout, c.which, c.want, game::LimitsFor(c.aspect));
  // Stops the test when only one side holds a rectangle, so that c.got can be dereferenced below
  // whenever got is set.
  ASSERT_EQ(got.has_value(), c.got.has_value()) << c.what;
  if (got)
    EXPECT_EQ(*got, *c.got) << c.what << ": " << got->x << " " << got->y << " " << got->w << " "
                            << got->h;
}

// The expected values follow from a grid of 10 and, in 16:10, a safe area from x 20 to 1260 with
// its foot at 780. Sizes stay within 60 to 400 and change about the centre: 10 x 10 at (600, 400)
// has its centre at (605, 405), so 60 x 60 starts at (575, 375) and snaps to (580, 380). The pause
// cases end on top of the button's old place, so a control must not count as overlapping itself.
INSTANTIATE_TEST_SUITE_P(
    Limits, Placing,
    ::testing::Values(
        PlaceCase{
            "snapped to the grid", "16:10", 0, {203, 207, 100, 100}, eng::Rect{200, 210, 100, 100}},
        PlaceCase{"onto another control", "16:10", 0, {380, 120, 100, 100}, std::nullopt},
        PlaceCase{"edge to edge is no overlap",
                  "16:10",
                  0,
                  {300, 100, 100, 100},
                  eng::Rect{300, 100, 100, 100}},
        PlaceCase{
            "past the left edge", "16:10", 0, {-50, 300, 100, 100}, eng::Rect{20, 300, 100, 100}},
        PlaceCase{"past the bottom right",
                  "16:10",
                  0,
                  {1250, 790, 100, 100},
                  eng::Rect{1160, 680, 100, 100}},
        PlaceCase{"the notch side of a tall phone",
                  "19.5:9",
                  0,
                  {0, 300, 100, 100},
                  eng::Rect{70, 300, 100, 100}},
        PlaceCase{"too small", "16:10", 0, {600, 400, 10, 10}, eng::Rect{580, 380, 60, 60}},
        PlaceCase{"too large", "16:10", 0, {100, 300, 1000, 1000}, eng::Rect{400, 380, 400, 400}},
        PlaceCase{"resized, the shape kept",
                  "16:10",
                  game::kPause,
                  {850, 550, 202, 190},
                  eng::Rect{850, 550, 200, 190}},
        PlaceCase{"shrunk, the shape kept",
                  "4:3",
                  game::kPause,
                  {900, 600, 20, 19},
                  eng::Rect{880, 580, 60, 60}}),
    sftest::PrintedName());

TEST(Mirror, TheLeftHandedLayoutIsTheMirrorDownTheMiddle) {
  // The layout is 1280 wide, so the new x is 1280 - 1030 - 180 = 70.
  EXPECT_EQ(game::Mirrored({1030, 510, 180, 180}), (eng::Rect{70, 510, 180, 180}));
  EXPECT_EQ(game::Mirrored(game::Mirrored({12, 34, 56, 78})), (eng::Rect{12, 34, 56, 78}));
}

// A control on a read-out goes straight down until it is off it, and only
// into room that is free and inside the safe area.
TEST(MoveOffReadouts, DownOffTheReadOutWhereThereIsRoomElseNot) {
  // The read-out ends at y 270 + 125 = 395. The jump button, 110 high, would then reach 505: clear
  // of a fire button at 510, but not of one at 480 nor of a safe area ending at 480.
  const std::vector<eng::Rect> readout = {{20, 270, 200, 125}};
  struct Case {
    const char* what;
    eng::Rect fire;    // the other control in the way, or out of it
    float jumpY;       // where the jump button starts
    float safeBottom;  // the foot of the safe area
    float wantY;
  } cases[] = {
      {"moved down to the read-out's foot", {70, 510, 180, 180}, 345, 780, 395},
      {"the room below is the fire button's", {70, 480, 180, 180}, 345, 780, 345},
      {"below would leave the safe area", {900, 100, 100, 100}, 345, 480, 345},
      {"clear of the read-out: left alone", {70, 510, 180, 180}, 400, 780, 400},
  };
  for (const Case& c : cases) {
    Layout l{};
    l[game::kFire] = c.fire;
    l[game::kJump] = {75, c.jumpY, 110, 110};
    game::LayoutLimits limits = game::LimitsFor("16:10");
    // The table gives the foot as a y coordinate, while the rectangle stores a height measured
    // from its own top.
    limits.safe.h = c.safeBottom - limits.safe.y;
    game::MoveOffReadouts(l, readout, limits);
    EXPECT_EQ(l[game::kJump].y, c.wantY) << c.what;
    // Room is never made by pushing the other control away.
    EXPECT_EQ(l[game::kFire], c.fire) << c.what;
  }
}

}  // namespace
