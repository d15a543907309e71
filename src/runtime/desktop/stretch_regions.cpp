#include "runtime/desktop/stretch_regions.h"

#include <algorithm>

namespace eng::desktop {

std::vector<PixelRect> RegionsOutside(int width, int height,
                                      const std::vector<PixelRect>& covered) {
  std::vector<PixelRect> result;
  if (width <= 0 || height <= 0) return result;
  std::vector<PixelRect> holes;
  for (const PixelRect& r : covered) {
    const int x0 = std::max(r.x, 0), x1 = std::min(r.x + r.w, width);
    const int y0 = std::max(r.y, 0), y1 = std::min(r.y + r.h, height);
    if (x0 < x1 && y0 < y1) holes.push_back({x0, y0, x1 - x0, y1 - y0});
  }
  // Bands between the holes' top and bottom edges: within a band each hole
  // spans it all, so what is left of the band is the gaps between them.
  std::vector<int> edges{0, height};
  for (const PixelRect& h : holes) {
    edges.push_back(h.y);
    edges.push_back(h.y + h.h);
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  std::vector<std::pair<int, int>> spans;
  for (size_t b = 0; b + 1 < edges.size(); ++b) {
    const int y0 = edges[b], y1 = edges[b + 1];
    spans.clear();
    for (const PixelRect& h : holes)
      if (h.y <= y0 && h.y + h.h >= y1) spans.push_back({h.x, h.x + h.w});
    std::sort(spans.begin(), spans.end());
    int x = 0;
    auto emit = [&](int from, int to) {
      if (from >= to) return;
      // A band's gap that continues the one below it grows that rectangle:
      // a single hole leaves four rectangles, not one per band.
      for (PixelRect& r : result)
        if (r.x == from && r.w == to - from && r.y + r.h == y0) {
          r.h += y1 - y0;
          return;
        }
      result.push_back({from, y0, to - from, y1 - y0});
    };
    for (const auto& [from, to] : spans) {
      emit(x, from);
      x = std::max(x, to);
    }
    emit(x, width);
  }
  return result;
}

}  // namespace eng::desktop
