#include "runtime/desktop/hidden_rect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace eng::desktop {
namespace {

// The view pixels a filtered lookup at window pixel `x` reads with a weight
// above zero: the one or two whose centres lie less than a pixel away.
std::vector<int> ReadBy(int x, double scale, int view) {
  const double u = (x + 0.5) * scale - 0.5;
  std::vector<int> read;
  for (int i = int(std::floor(u)) - 1; i <= int(std::floor(u)) + 2; ++i)
    if (i >= 0 && i < view && std::fabs(u - i) < 1) read.push_back(i);
  return read;
}

// Along one axis: no window pixel outside [begin, end) reads a hidden view
// pixel, and the hidden span is within `slack` pixels of the widest such.
void CheckAxis(int begin, int end, int window, int view, int first, int count, int slack) {
  const double scale = double(view) / window;
  std::vector<bool> readOutside(view, false);
  for (int x = 0; x < window; ++x)
    if (x < begin || x >= end)
      for (int i : ReadBy(x, scale, view)) readOutside[i] = true;
  int exactFirst = -1, exactLast = -2;
  for (int i = 0; i < view; ++i)
    if (!readOutside[i]) {
      if (exactFirst < 0) exactFirst = i;
      exactLast = i;
    }
  for (int i = first; i < first + count; ++i) ASSERT_FALSE(readOutside[i]) << "view pixel " << i;
  if (exactFirst >= 0 && exactLast - exactFirst + 1 > 2 * slack) {
    EXPECT_LE(first - exactFirst, slack);
    EXPECT_LE(exactLast - (first + count - 1), slack);
  }
}

TEST(HiddenInView, HidesOnlyWhatNoWindowPixelOutsideReads) {
  struct Case {
    PixelRect over;
    int windowW, windowH, viewW, viewH;
  };
  const Case cases[] = {
      {{544, 608, 192, 176}, 1280, 800, 640, 400},   // the radar over a half-size view
      {{544, 608, 192, 176}, 1280, 800, 755, 472},   // at an uneven scale
      {{544, 608, 192, 176}, 1280, 800, 1280, 800},  // over the window itself
      {{0, 0, 300, 200}, 1280, 800, 640, 400},       // in a corner: the view's edge is hidden too
      {{1000, 500, 280, 300}, 1280, 800, 641, 401},  // to the far edges
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.over.x << "," << c.over.y << " " << c.viewW);
    const PixelRect h = HiddenInView(c.over, c.windowW, c.windowH, c.viewW, c.viewH);
    ASSERT_GT(h.w, 0);
    ASSERT_GT(h.h, 0);
    ASSERT_GE(h.x, 0);
    ASSERT_GE(h.y, 0);
    ASSERT_LE(h.x + h.w, c.viewW);
    ASSERT_LE(h.y + h.h, c.viewH);
    CheckAxis(c.over.x, c.over.x + c.over.w, c.windowW, c.viewW, h.x, h.w, 2);
    CheckAxis(c.over.y, c.over.y + c.over.h, c.windowH, c.viewH, h.y, h.h, 2);
  }
}

TEST(HiddenInView, CornerKeepsTheViewsEdgeAndSmallOrOutsideHideNothing) {
  const PixelRect corner = HiddenInView({0, 0, 300, 200}, 1280, 800, 640, 400);
  EXPECT_EQ(corner.x, 0);
  EXPECT_EQ(corner.y, 0);
  // Three window pixels at half size: every view pixel under it also colours
  // a window pixel beside it.
  EXPECT_EQ(HiddenInView({600, 400, 3, 3}, 1280, 800, 640, 400).w, 0);
  EXPECT_EQ(HiddenInView({2000, 400, 100, 100}, 1280, 800, 640, 400).w, 0);
  EXPECT_EQ(HiddenInView({}, 1280, 800, 640, 400).w, 0);
}

}  // namespace
}  // namespace eng::desktop
