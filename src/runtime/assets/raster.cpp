#include "runtime/assets/raster.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng {
namespace {

struct V2 {
  float x, y;
};
V2 operator-(V2 a, V2 b) {
  return {a.x - b.x, a.y - b.y};
}
V2 operator*(V2 a, float s) {
  return {a.x * s, a.y * s};
}
float Dot(V2 a, V2 b) {
  return a.x * b.x + a.y * b.y;
}
float Len(V2 a) {
  return std::sqrt(Dot(a, a));
}

// Premultiplied colour, so "over" blending is one multiply-add per channel.
struct Pm {
  float r = 0, g = 0, b = 0, a = 0;
};
Pm Premultiply(const Rgba& c) {
  float a = std::clamp(c.a, 0.f, 1.f);
  return {std::clamp(c.r, 0.f, 1.f) * a, std::clamp(c.g, 0.f, 1.f) * a,
          std::clamp(c.b, 0.f, 1.f) * a, a};
}
Pm Scale(Pm c, float s) {
  return {c.r * s, c.g * s, c.b * s, c.a * s};
}
Pm Over(Pm src, Pm dst) {
  float k = 1 - src.a;
  return {src.r + dst.r * k, src.g + dst.g * k, src.b + dst.b * k, src.a + dst.a * k};
}

// Signed distances in pixels, negative inside. Coverage of a pixel is how
// far its centre lies inside the edge, which gives a one-pixel smooth ramp.
float Coverage(float d) {
  return std::clamp(0.5f - d, 0.f, 1.f);
}

float BoxDistance(V2 p, V2 centre, V2 half, float radius) {
  radius = std::clamp(radius, 0.f, std::min(half.x, half.y));
  float qx = std::fabs(p.x - centre.x) - half.x + radius;
  float qy = std::fabs(p.y - centre.y) - half.y + radius;
  float outside =
      std::sqrt(std::max(qx, 0.f) * std::max(qx, 0.f) + std::max(qy, 0.f) * std::max(qy, 0.f));
  return outside + std::min(std::max(qx, qy), 0.f) - radius;
}

float EllipseDistance(V2 p, V2 centre, V2 radii) {
  V2 q = p - centre;
  if (radii.x <= 0 || radii.y <= 0) return 1e9f;
  if (std::fabs(radii.x - radii.y) < 1e-3f) return Len(q) - radii.x;
  // First-order estimate: exact on the curve, good enough across the
  // anti-aliasing ramp, which is all the coverage needs.
  float k0 = Len({q.x / radii.x, q.y / radii.y});
  float k1 = Len({q.x / (radii.x * radii.x), q.y / (radii.y * radii.y)});
  if (k1 < 1e-6f) return -std::min(radii.x, radii.y);
  return k0 * (k0 - 1) / k1;
}

float SegmentDistance(V2 p, V2 a, V2 b) {
  V2 pa = p - a, ba = b - a;
  float len2 = Dot(ba, ba);
  float t = len2 > 0 ? std::clamp(Dot(pa, ba) / len2, 0.f, 1.f) : 0.f;
  return Len(pa - ba * t);
}

// Even-odd filled polygon, so self-overlapping outlines still cut holes.
// Only the edges numbered in `edges` are looked at (edge i runs from vertex
// i - 1 to vertex i); see RowEdges for which ones a row can leave out.
float PolygonDistance(V2 p, const std::vector<V2>& v, const std::vector<size_t>& edges) {
  float best = 1e18f;
  bool inside = false;
  for (size_t i : edges) {
    const size_t j = i == 0 ? v.size() - 1 : i - 1;
    V2 e = v[j] - v[i], w = p - v[i];
    float len2 = Dot(e, e);
    float t = len2 > 0 ? std::clamp(Dot(w, e) / len2, 0.f, 1.f) : 0.f;
    V2 b = w - e * t;
    best = std::min(best, Dot(b, b));
    bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) inside = !inside;
  }
  float d = std::sqrt(best);
  return inside ? -d : d;
}

// The polygon's edges that matter to pixel centres at height `y`. An edge
// whose height range, widened by `reach`, misses `y` neither crosses the
// row (so it cannot change inside from outside) nor lies within `reach` of
// any pixel on it; with `reach` past the distances at which the coverage
// stops changing, the pixels come out exactly as with every edge. A large
// picture with a many-sided outline (the scope's lens) then costs a few
// edges a pixel instead of all of them.
void RowEdges(const std::vector<V2>& v, float y, float reach, std::vector<size_t>* edges) {
  edges->clear();
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    const float lo = std::min(v[i].y, v[j].y), hi = std::max(v[i].y, v[j].y);
    if (y >= lo - reach && y <= hi + reach) edges->push_back(i);
  }
}

// The rows [y0, y1) of a w x h picture; shapes are placed against the whole
// picture, so bands drawn one by one join into the picture drawn at once.
struct Canvas {
  int w, h;
  int y0, y1;
  std::vector<Pm> px;
  Pm& at(int x, int y) { return px[size_t(y - y0) * size_t(w) + size_t(x)]; }
};

// A shape prepared in pixel space: its distance function and the pixel box
// outside which it cannot cover anything.
struct Prepared {
  PictureShape::Kind kind;
  std::vector<V2> pts;
  V2 centre{0, 0}, half{0, 0};
  float radius = 0, stroke = 0;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  std::vector<size_t> rowEdges;  // a polygon's edges near the row drawn

  bool Polygonal() const {
    return kind == PictureShape::Kind::Triangle || kind == PictureShape::Kind::Polygon;
  }
  // Call before the pixels of each row at pixel-centre height `y`.
  void BeginRow(float y) {
    // The coverage is flat beyond half a pixel from the edge, and an outline
    // moves the edge by up to its width.
    if (Polygonal()) RowEdges(pts, y, stroke + 1, &rowEdges);
  }

  float Distance(V2 p) const {
    float d = 0;
    switch (kind) {
      case PictureShape::Kind::Rect:
        d = BoxDistance(p, centre, half, 0);
        break;
      case PictureShape::Kind::RoundRect:
        d = BoxDistance(p, centre, half, radius);
        break;
      case PictureShape::Kind::Circle:
        d = EllipseDistance(p, centre, half);
        break;
      case PictureShape::Kind::Triangle:
      case PictureShape::Kind::Polygon:
        d = PolygonDistance(p, pts, rowEdges);
        break;
      case PictureShape::Kind::Line: {
        d = 1e18f;
        for (size_t i = 0; i + 1 < pts.size(); ++i)
          d = std::min(d, SegmentDistance(p, pts[i], pts[i + 1]));
        return d - stroke * 0.5f;
      }
    }
    // An outline lies inside the shape's edge, so it never grows past the
    // box the shape was given.
    if (stroke > 0) d = std::fabs(d + stroke * 0.5f) - stroke * 0.5f;
    return d;
  }
};

bool Prepare(const PictureShape& s, int w, int h, Prepared& out) {
  const float minSide = float(std::min(w, h));
  const auto& p = s.points;
  out.kind = s.kind;
  out.stroke = std::max(0.f, s.thickness) * minSide;
  auto boxFromPoints = [&]() {
    if (p.size() < 4) return false;
    float bx = p[0] * w, by = p[1] * h, bw = p[2] * w, bh = p[3] * h;
    if (bw < 0) bx += bw, bw = -bw;
    if (bh < 0) by += bh, bh = -bh;
    out.centre = {bx + bw * 0.5f, by + bh * 0.5f};
    out.half = {bw * 0.5f, bh * 0.5f};
    return true;
  };
  switch (s.kind) {
    case PictureShape::Kind::Rect:
    case PictureShape::Kind::RoundRect:
      if (!boxFromPoints()) return false;
      out.radius = s.radius * minSide;
      break;
    case PictureShape::Kind::Circle:
      if (p.size() == 2 || p.size() == 3) {
        // Centre and radius (a fraction of the shorter side): stays round in
        // a picture of any aspect ratio.
        float r = (p.size() == 3 ? p[2] : s.radius) * minSide;
        out.centre = {p[0] * w, p[1] * h};
        out.half = {r, r};
      } else if (!boxFromPoints()) {
        return false;
      }
      break;
    case PictureShape::Kind::Triangle:
    case PictureShape::Kind::Polygon:
    case PictureShape::Kind::Line:
      for (size_t i = 0; i + 1 < p.size(); i += 2) out.pts.push_back({p[i] * w, p[i + 1] * h});
      if (s.kind == PictureShape::Kind::Line) {
        if (out.pts.size() < 2) return false;
        out.stroke = std::max(out.stroke, 1.f);
      } else if (out.pts.size() < 3) {
        return false;
      }
      break;
  }
  if (out.pts.empty()) {
    out.x0 = out.centre.x - out.half.x;
    out.x1 = out.centre.x + out.half.x;
    out.y0 = out.centre.y - out.half.y;
    out.y1 = out.centre.y + out.half.y;
  } else {
    out.x0 = out.x1 = out.pts[0].x;
    out.y0 = out.y1 = out.pts[0].y;
    for (V2 q : out.pts) {
      out.x0 = std::min(out.x0, q.x), out.x1 = std::max(out.x1, q.x);
      out.y0 = std::min(out.y0, q.y), out.y1 = std::max(out.y1, q.y);
    }
    if (s.kind == PictureShape::Kind::Line) {
      float r = out.stroke * 0.5f;
      out.x0 -= r, out.x1 += r, out.y0 -= r, out.y1 += r;
    }
  }
  return true;
}

void DrawShape(Canvas& c, const PictureShape& shape) {
  Prepared s;
  if (!Prepare(shape, c.w, c.h, s)) return;
  Pm colour = Premultiply(shape.color);
  if (colour.a <= 0) return;
  int x0 = std::max(0, int(std::floor(s.x0)) - 1), x1 = std::min(c.w - 1, int(std::ceil(s.x1)) + 1);
  int y0 = std::max(c.y0, int(std::floor(s.y0)) - 1);
  int y1 = std::min(c.y1 - 1, int(std::ceil(s.y1)) + 1);
  for (int y = y0; y <= y1; ++y) {
    s.BeginRow(y + 0.5f);
    for (int x = x0; x <= x1; ++x) {
      float cov = Coverage(s.Distance({x + 0.5f, y + 0.5f}));
      if (cov <= 0) continue;
      Pm& dst = c.at(x, y);
      dst = Over(Scale(colour, cov), dst);
    }
  }
}

Rgba Mix(const Rgba& a, const Rgba& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

void DrawFrame(Canvas& c, const PictureDesc& pic) {
  const float minSide = float(std::min(c.w, c.h));
  const V2 centre{c.w * 0.5f, c.h * 0.5f}, half{c.w * 0.5f, c.h * 0.5f};
  const float radius = std::max(0.f, pic.cornerRadius) * minSide;
  const float border = std::max(0.f, pic.borderWidth) * minSide;
  const bool gradient = pic.gradientTo.a > 0;
  const Pm borderColour = Premultiply(pic.border);
  if (!PictureHasFrame(pic)) return;
  for (int y = c.y0; y < c.y1; ++y) {
    Pm fill =
        Premultiply(gradient ? Mix(pic.fill, pic.gradientTo, (y + 0.5f) / float(c.h)) : pic.fill);
    for (int x = 0; x < c.w; ++x) {
      float d = BoxDistance({x + 0.5f, y + 0.5f}, centre, half, radius);
      float outer = Coverage(d);
      if (outer <= 0) continue;
      Pm px = fill;
      if (border > 0) px = Over(Scale(borderColour, 1 - Coverage(d + border)), px);
      c.at(x, y) = Scale(px, outer);
    }
  }
}

uint8_t ToByte(float v) {
  return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

}  // namespace

bool PictureHasFrame(const PictureDesc& pic) {
  return pic.fill.a > 0 || pic.gradientTo.a > 0 || (pic.borderWidth > 0 && pic.border.a > 0);
}

bool PictureIsEmpty(const PictureDesc& picture) {
  if (PictureHasFrame(picture)) return false;
  return std::none_of(picture.shapes.begin(), picture.shapes.end(),
                      [](const PictureShape& s) { return s.color.a > 0; });
}

bool PictureIsPlainRectangle(const PictureDesc& picture, Rgba* top, Rgba* bottom) {
  const bool border = picture.borderWidth > 0 && picture.border.a > 0;
  const bool shapes = std::any_of(picture.shapes.begin(), picture.shapes.end(),
                                  [](const PictureShape& s) { return s.color.a > 0; });
  if (border || shapes || picture.cornerRadius > 0 || !PictureHasFrame(picture)) return false;
  const Pm from = Premultiply(picture.fill);
  Pm to = from;
  if (picture.gradientTo.a > 0) {
    // Premultiplied, a blend of both colour and opacity is a curve, not a line.
    const Rgba& a = picture.fill;
    const Rgba& b = picture.gradientTo;
    const auto same = [](float x, float y) {
      return std::clamp(x, 0.f, 1.f) == std::clamp(y, 0.f, 1.f);
    };
    const bool sameColour = same(a.r, b.r) && same(a.g, b.g) && same(a.b, b.b);
    if (!sameColour && !same(a.a, b.a)) return false;
    to = Premultiply(b);
  }
  *top = {from.r, from.g, from.b, from.a};
  *bottom = {to.r, to.g, to.b, to.a};
  return true;
}

bool PictureAsPlainRectangles(const PictureDesc& picture, std::vector<PlainRect>* rects) {
  rects->clear();
  const bool border = picture.borderWidth > 0 && picture.border.a > 0;
  if (border || picture.gradientTo.a > 0 || (picture.fill.a > 0 && picture.cornerRadius > 0))
    return false;
  const auto add = [rects](float x, float y, float w, float h, const Rgba& c) {
    if (w < 0) x += w, w = -w;
    if (h < 0) y += h, h = -h;
    // The raster ends at the picture's edge.
    const float x0 = std::max(x, 0.f), y0 = std::max(y, 0.f);
    const float x1 = std::min(x + w, 1.f), y1 = std::min(y + h, 1.f);
    const Pm pm = Premultiply(c);
    if (x1 > x0 && y1 > y0 && pm.a > 0)
      rects->push_back({x0, y0, x1 - x0, y1 - y0, {pm.r, pm.g, pm.b, pm.a}});
  };
  if (picture.fill.a > 0) add(0, 0, 1, 1, picture.fill);
  for (const PictureShape& s : picture.shapes) {
    if (s.color.a <= 0) continue;
    const bool square = s.kind == PictureShape::Kind::Rect ||
                        (s.kind == PictureShape::Kind::RoundRect && s.radius <= 0);
    if (!square || s.thickness > 0 || s.points.size() < 4) {
      rects->clear();
      return false;
    }
    add(s.points[0], s.points[1], s.points[2], s.points[3], s.color);
  }
  return !rects->empty();
}

Image RasterizePicture(const PictureDesc& picture, int width, int height) {
  Image img;
  img.width = width > 0 ? width : std::max(1, picture.width);
  img.height = height > 0 ? height : std::max(1, picture.height);
  img.rgba.resize(size_t(img.width) * size_t(img.height) * 4);
  RasterizePictureRows(picture, img.width, img.height, 0, img.height, img.rgba.data());
  return img;
}

void RasterizePictureRows(const PictureDesc& picture, int width, int height, int firstRow,
                          int endRow, uint8_t* rgba) {
  firstRow = std::clamp(firstRow, 0, height);
  endRow = std::clamp(endRow, firstRow, height);
  if (width <= 0 || endRow == firstRow) return;
  Canvas c{width, height, firstRow, endRow,
           std::vector<Pm>(size_t(width) * size_t(endRow - firstRow))};
  DrawFrame(c, picture);
  for (const PictureShape& s : picture.shapes) DrawShape(c, s);
  for (size_t i = 0; i < c.px.size(); ++i) {
    const Pm& p = c.px[i];
    float inv = p.a > 1e-6f ? 1.f / p.a : 0.f;
    rgba[i * 4 + 0] = ToByte(p.r * inv);
    rgba[i * 4 + 1] = ToByte(p.g * inv);
    rgba[i * 4 + 2] = ToByte(p.b * inv);
    rgba[i * 4 + 3] = ToByte(p.a);
  }
}

}  // namespace eng
