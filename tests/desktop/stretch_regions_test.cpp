/*
 * Checks that RegionsOutside cuts the part of a window not under any covered rectangle into
 * rectangles that do not overlap. Coverage counts how many regions hold each pixel, Inside answers
 * from the covered list directly, and the main test compares the two pixel by pixel. How the
 * window is cut is left open: only the result and a ceiling on the number of regions are fixed.
 */
#include "runtime/desktop/stretch_regions.h"

#include <gtest/gtest.h>

#include <vector>

namespace eng::desktop {
namespace {

// How many of the rectangles hold each pixel of the window.
std::vector<int> Coverage(int w, int h, const std::vector<PixelRect>& rects) {
  std::vector<int> count(size_t(w) * size_t(h), 0);
  for (const PixelRect& r : rects) {
    EXPECT_GT(r.w, 0);
    EXPECT_GT(r.h, 0);
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) {
        // A pixel outside is reported and skipped, since counting it would index past the row or
        // the vector.
        if (x < 0 || y < 0 || x >= w || y >= h) {
          ADD_FAILURE() << "a region leaves the window at " << x << "," << y;
          continue;
        }
        ++count[size_t(y) * size_t(w) + size_t(x)];
      }
  }
  return count;
}

bool Inside(int x, int y, const std::vector<PixelRect>& rects) {
  for (const PixelRect& r : rects)
    if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return true;
  return false;
}

struct Case {
  const char* name;
  std::vector<PixelRect> covered;
  // An upper limit, not an exact count.
  size_t mostRegions;
};

TEST(StretchRegions, CoverEveryPixelOutsideTheCoveredOnceAndNoneInside) {
  constexpr int kW = 64, kH = 40;
  const std::vector<Case> cases = {
      {"nothing covered", {}, 1},
      {"a view in a corner", {{44, 20, 20, 20}}, 2},
      {"a view in the middle", {{10, 8, 20, 12}}, 4},
      {"the whole window", {{0, 0, kW, kH}}, 0},
      {"a view hanging over the edge", {{50, -5, 30, 20}}, 2},
      {"outside the window", {{kW, 0, 10, 10}, {-20, -20, 10, 10}}, 1},
      {"empty rectangles", {{5, 5, 0, 10}, {5, 5, 10, -3}}, 1},
      {"two overlapping", {{10, 10, 20, 10}, {20, 15, 20, 10}}, 8},
      {"side by side in one band", {{4, 10, 8, 8}, {30, 10, 8, 8}}, 5},
      {"nested", {{10, 10, 30, 20}, {15, 15, 5, 5}}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<PixelRect> regions = RegionsOutside(kW, kH, c.covered);
    EXPECT_LE(regions.size(), c.mostRegions);
    const std::vector<int> count = Coverage(kW, kH, regions);
    int wrong = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        if (count[size_t(y) * kW + size_t(x)] != (Inside(x, y, c.covered) ? 0 : 1)) ++wrong;
    EXPECT_EQ(wrong, 0);
  }
}

TEST(StretchRegions, AnEmptyWindowHasNone) {
  EXPECT_TRUE(RegionsOutside(0, 10, {}).empty());
  EXPECT_TRUE(RegionsOutside(10, -1, {{0, 0, 2, 2}}).empty());
}

}  // namespace
}  // namespace eng::desktop
