#include "runtime/desktop/hidden_rect.h"

#include <algorithm>
#include <cmath>

namespace eng::desktop {
namespace {

struct Span {
  int first = 0, last = -1;  // view pixels, both ends included
};

// One axis. Window pixel X samples the view at (X + 0.5) * scale; a filtered
// lookup there reads the view pixels whose centres lie less than one pixel
// away. A pixel is hidden when no window pixel outside [begin, end) reads it.
Span HiddenSpan(int begin, int end, int window, int view) {
  begin = std::clamp(begin, 0, window);
  end = std::clamp(end, 0, window);
  if (end <= begin || window <= 0 || view <= 0) return {};
  const double scale = double(view) / double(window);
  // One more pixel kept on each side than the filter needs: the stretch's
  // own rounding is not this code's to know.
  constexpr double kSpare = 1;
  Span s{0, view - 1};
  if (begin > 0) s.first = int(std::ceil((begin - 0.5) * scale + 0.5 + kSpare));
  if (end < window) s.last = int(std::floor((end + 0.5) * scale - 1.5 - kSpare));
  s.first = std::max(s.first, 0);
  s.last = std::min(s.last, view - 1);
  return s;
}

}  // namespace

PixelRect HiddenInView(PixelRect over, int windowW, int windowH, int viewW, int viewH) {
  const Span x = HiddenSpan(over.x, over.x + over.w, windowW, viewW);
  const Span y = HiddenSpan(over.y, over.y + over.h, windowH, viewH);
  if (x.last < x.first || y.last < y.first) return {};
  return {x.first, y.first, x.last - x.first + 1, y.last - y.first + 1};
}

}  // namespace eng::desktop
