/*
 * Works out what lies over an object from the overlay's draw order, where later entries are drawn
 * on top of earlier ones. CoverOf clips the entries after the object's own to its rectangle and
 * measures their union; DrawnOverAt walks the list backwards to answer for a single pixel. Both
 * use Within to leave out the object's descendants.
 */
#include "scenario/cover.h"

#include <algorithm>

#include "platform/ui.h"

namespace scenario {

namespace {

bool Within(const eng::GameObject* o, const eng::GameObject& root) {
  for (; o; o = o->parent())
    if (o == &root) return true;
  return false;
}

// Rectangles that do not meet get a size of zero, not a negative one: x from 0 to 10 against 20 to
// 25 gives x0 = 20, x1 = 10 and width 0.
eng::Rect Clip(const eng::Rect& a, const eng::Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// Area of the union of a few rectangles, over the grid their edges make.
double UnionArea(const std::vector<eng::Rect>& rects) {
  std::vector<float> xs, ys;
  for (const eng::Rect& r : rects) {
    xs.insert(xs.end(), {r.x, r.x + r.w});
    ys.insert(ys.end(), {r.y, r.y + r.h});
  }
  std::sort(xs.begin(), xs.end());
  std::sort(ys.begin(), ys.end());
  double area = 0;
  for (size_t i = 0; i + 1 < xs.size(); ++i)
    for (size_t j = 0; j + 1 < ys.size(); ++j) {
      // No edge runs through a cell, so its midpoint speaks for all of it and overlaps count once:
      // two 10 by 10 squares set 5 apart in x make three cells of 50, 150 in all.
      float cx = (xs[i] + xs[i + 1]) * 0.5f, cy = (ys[j] + ys[j + 1]) * 0.5f;
      bool covered = std::any_of(rects.begin(), rects.end(), [&](const eng::Rect& r) {
        return cx > r.x && cx < r.x + r.w && cy > r.y && cy < r.y + r.h;
      });
      if (covered) area += double(xs[i + 1] - xs[i]) * double(ys[j + 1] - ys[j]);
    }
  return area;
}

}  // namespace

Cover CoverOf(const eng::GameObject& target) {
  Cover cover;
  std::vector<eng::ui::Drawn> drawn = eng::ui::DrawnInOrder();
  auto own = std::find_if(drawn.begin(), drawn.end(), [&](const eng::ui::Drawn& d) {
    return d.component->gameObject() == &target;
  });
  if (own == drawn.end()) return cover;
  cover.drawn = true;
  const eng::Rect area = own->pixels;
  // Without an area the division for the share would be by zero.
  if (area.w <= 0 || area.h <= 0) return cover;
  std::vector<eng::Rect> over;
  for (auto it = own + 1; it != drawn.end(); ++it) {
    const eng::GameObject* o = it->component->gameObject();
    if (Within(o, target)) continue;
    eng::Rect part = Clip(area, it->pixels);
    if (part.w <= 0 || part.h <= 0) continue;
    over.push_back(part);
    // An object with several drawn components is named once, though each part goes into the area.
    if (std::find(cover.by.begin(), cover.by.end(), o) == cover.by.end()) cover.by.push_back(o);
  }
  cover.share = UnionArea(over) / (double(area.w) * double(area.h));
  return cover;
}

const eng::GameObject* DrawnOverAt(const eng::GameObject& target, eng::Vec2 pixel) {
  std::vector<eng::ui::Drawn> drawn = eng::ui::DrawnInOrder();
  for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
    const eng::GameObject* o = it->component->gameObject();
    // The walk goes from the top down, so what is left from here on was drawn before the target.
    if (o == &target) return nullptr;
    if (!dynamic_cast<const eng::ScreenPicture*>(it->component) || Within(o, target)) continue;
    if (it->pixels.Contains(pixel)) return o;
  }
  return nullptr;
}

}  // namespace scenario
