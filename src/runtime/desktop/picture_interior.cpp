#include "runtime/desktop/picture_interior.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace eng::desktop {
namespace {

// Below this share of the texture the rim's extra quads are not worth it.
constexpr float kMinShare = 0.25f;
constexpr int kMinTexels = 16;
// A graded fill changes by a fraction of a step per row; more is an edge.
constexpr int kRowStep = 2;
// Rows may stray from the straight line between the first and the last by
// rounding alone.
constexpr float kLineSlack = 1.5f;

struct Row {
  int left = 0, right = 0;  // the run of texels equal to the centre one
  const uint8_t* colour = nullptr;
};

bool Near(const uint8_t* a, const uint8_t* b, int slack) {
  for (int c = 0; c < 4; ++c)
    if (std::abs(int(a[c]) - int(b[c])) > slack) return false;
  return true;
}

glm::vec4 Colour(const uint8_t* p) {
  return glm::vec4(p[0], p[1], p[2], p[3]) / 255.f;
}

}  // namespace

PictureInterior FindInterior(const uint8_t* rgba, int w, int h) {
  PictureInterior none;
  if (!rgba || w < kMinTexels || h < kMinTexels) return none;
  const int cx = w / 2, cy = h / 2;
  std::vector<Row> rows(static_cast<size_t>(h));
  for (int y = 0; y < h; ++y) {
    const uint8_t* line = rgba + size_t(y) * size_t(w) * 4;
    Row& r = rows[size_t(y)];
    r.colour = line + size_t(cx) * 4;
    r.left = cx;
    while (r.left > 0 && std::memcmp(line + size_t(r.left - 1) * 4, r.colour, 4) == 0) --r.left;
    r.right = cx + 1;
    while (r.right < w && std::memcmp(line + size_t(r.right) * 4, r.colour, 4) == 0) ++r.right;
  }
  // Out from the centre row while a row spans at least the same texels and
  // its colour carries on from its neighbour's.
  int top = cy, bottom = cy + 1;
  const int left = rows[size_t(cy)].left, right = rows[size_t(cy)].right;
  auto fits = [&](int y, int from) {
    const Row& r = rows[size_t(y)];
    return r.left <= left && r.right >= right &&
           Near(r.colour, rows[size_t(from)].colour, kRowStep);
  };
  while (top > 0 && fits(top - 1, top)) --top;
  while (bottom < h && fits(bottom, bottom - 1)) ++bottom;
  // Half a texel in from each side: bilinear filtering there reads nothing
  // from outside.
  PictureInterior in;
  in.x0 = float(left) + 0.5f;
  in.x1 = float(right) - 0.5f;
  in.y0 = float(top) + 0.5f;
  in.y1 = float(bottom) - 0.5f;
  if (right - left < kMinTexels || bottom - top < kMinTexels ||
      float(right - left) * float(bottom - top) < kMinShare * float(w) * float(h))
    return none;
  in.top = Colour(rows[size_t(top)].colour);
  in.bottom = Colour(rows[size_t(bottom - 1)].colour);
  const float span = float(bottom - 1 - top);
  for (int y = top; y < bottom; ++y) {
    const glm::vec4 line = glm::mix(in.top, in.bottom, span > 0 ? float(y - top) / span : 0.f);
    const glm::vec4 d = glm::abs(Colour(rows[size_t(y)].colour) - line) * 255.f;
    if (d.r > kLineSlack || d.g > kLineSlack || d.b > kLineSlack || d.a > kLineSlack) return none;
  }
  return in;
}

}  // namespace eng::desktop
