#include "runtime/desktop/draw_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace eng::desktop {
namespace {

TEST(DrawOrder, BandsAreFineNearAndCoarseFar) {
  EXPECT_EQ(DistanceBand(-1.f), 0);
  EXPECT_EQ(DistanceBand(0.f), 0);
  // Never decreasing, so band order never contradicts distance order.
  int last = 0;
  for (float d = 0; d < 500; d += 0.05f) {
    ASSERT_GE(DistanceBand(d), last) << d;
    last = DistanceBand(d);
  }
  // A metre apart is a different band up close, the same one far off.
  EXPECT_NE(DistanceBand(1.f), DistanceBand(2.f));
  EXPECT_EQ(DistanceBand(60.f), DistanceBand(61.f));
}

TEST(DrawOrder, NearToFarAcrossBandsGroupedByStateWithin) {
  // Two figures' parts at nearly the same distance, interleaved by mesh
  // and texture, and a wall much further off that shares the first mesh.
  std::vector<DrawOrderKey> keys = {
      {30.f, 1, 7}, {20.2f, 2, 5}, {20.0f, 1, 5}, {20.3f, 1, 5}, {20.1f, 2, 5}, {2.f, 2, 9},
  };
  std::sort(keys.begin(), keys.end(), DrawsBefore);
  const std::vector<float> distances = [&] {
    std::vector<float> d;
    for (const DrawOrderKey& k : keys) d.push_back(k.distance);
    return d;
  }();
  EXPECT_EQ(distances, (std::vector<float>{2.f, 20.0f, 20.3f, 20.1f, 20.2f, 30.f}));
}

}  // namespace
}  // namespace eng::desktop
