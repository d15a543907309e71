#include "runtime/desktop/draw_order.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace eng::desktop {

int DistanceBand(float distance) {
  // Four bands per doubling of (1 + distance): 0–0.19 m, …, 1–1.38 m, …,
  // 31–38 m. NaN and negative distances fall into the first band.
  if (!(distance > 0)) return 0;
  return int(4 * std::log2(1 + std::min(distance, 1e30f)));
}

bool DrawsBefore(const DrawOrderKey& a, const DrawOrderKey& b) {
  return std::make_tuple(DistanceBand(a.distance), a.program, a.mesh, a.texture, a.distance) <
         std::make_tuple(DistanceBand(b.distance), b.program, b.mesh, b.texture, b.distance);
}

}  // namespace eng::desktop
