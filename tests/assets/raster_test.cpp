/*
 * Builds small picture descriptions in code, rasterizes them and checks single pixels or whole
 * buffers of the result. Most tests start from Blank, add outlines made by Shape, call
 * RasterizePicture and read pixels back with At. Shapes are given in fractions of the picture
 * while At takes pixels, so 0.5 in a 64-pixel picture is column 32. The shortcuts that judge a
 * picture empty or plain, and the drawing in bands, are held against the same rasterizer, so a
 * change in what it paints must be carried over to them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "runtime/assets/raster.h"

namespace eng {
namespace {

struct Px {
  int r, g, b, a;
};
// Rows are stored top to bottom, 4 bytes a pixel, so (22, 50) in a 100-wide picture starts at byte
// (50 * 100 + 22) * 4 = 20088. There is no bounds check; the caller must stay inside the picture.
Px At(const Image& img, int x, int y) {
  const uint8_t* p = &img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4];
  return {p[0], p[1], p[2], p[3]};
}

// What the points mean depends on the kind: x, y, width, height for a rectangle; centre and radius
// for a circle of three numbers, but a box for one of four; x, y pairs for triangles, polygons and
// lines. Radius and thickness keep their defaults and are set by the caller where needed.
PictureShape Shape(PictureShape::Kind kind, std::vector<float> points, Rgba color = {1, 0, 0, 1}) {
  PictureShape s;
  s.kind = kind;
  s.points = std::move(points);
  s.color = color;
  return s;
}

// With only its size set a picture paints nothing, so each test sees just what it adds itself.
PictureDesc Blank(int w = 64, int h = 64) {
  PictureDesc p;
  p.width = w, p.height = h;
  return p;
}

TEST(Raster, CircleCoversItsCentreAndLeavesCornersClear) {
  PictureDesc p = Blank();
  // The radius is 0.4 * 64 = 25.6 px round (32, 32). The left rim therefore cuts through pixel 6
  // of the middle row, and the corner pixels, some 44 px from the centre, are well outside.
  p.shapes.push_back(Shape(PictureShape::Kind::Circle, {0.5f, 0.5f, 0.4f}));
  Image img = RasterizePicture(p, 64, 64);
  ASSERT_EQ(img.width, 64);
  ASSERT_EQ(img.rgba.size(), 64u * 64u * 4u);
  Px c = At(img, 32, 32);
  EXPECT_EQ(c.a, 255);
  EXPECT_EQ(c.r, 255);
  EXPECT_EQ(c.g, 0);
  EXPECT_EQ(At(img, 0, 0).a, 0);
  EXPECT_EQ(At(img, 63, 63).a, 0);
  // The rim is anti-aliased: some pixel along the row is partly covered.
  bool partial = false;
  for (int x = 0; x < 32; ++x) partial |= At(img, x, 32).a > 0 && At(img, x, 32).a < 255;
  EXPECT_TRUE(partial);
}

struct KindCase {
  const char* name;
  PictureShape shape;
};
// gtest finds this by argument-dependent lookup, so it must stay in the namespace of KindCase;
// without it a failure would print the raw bytes of the struct.
void PrintTo(const KindCase& c, std::ostream* os) {
  *os << c.name;
}

class EveryKind : public ::testing::TestWithParam<KindCase> {};

// Each kind drawn in the left half: colour there, nothing in the right half.
TEST_P(EveryKind, PaintsInsideItsOutlineOnly) {
  PictureDesc p = Blank(100, 100);
  p.shapes.push_back(GetParam().shape);
  Image img = RasterizePicture(p, 100, 100);
  // This pixel is covered in full by each of the shapes listed below; even the line, 6 px thick
  // round y = 50, reaches from 47 to 53. A new case must cover it too and stay left of column 60.
  Px inside = At(img, 22, 50);
  EXPECT_EQ(inside.a, 255) << GetParam().name;
  EXPECT_EQ(inside.r, 255);
  for (int y = 0; y < 100; y += 7)
    for (int x = 60; x < 100; x += 7) ASSERT_EQ(At(img, x, y).a, 0) << x << "," << y;
}

using K = PictureShape::Kind;
INSTANTIATE_TEST_SUITE_P(
    Raster, EveryKind,
    ::testing::
        Values(
            KindCase{"rect", Shape(K::Rect, {0.1f, 0.3f, 0.3f, 0.4f})},
            KindCase{"roundrect",
                     [] {
                       // A lambda called on the spot allows a further field to be set inside the
                       // argument list.
                       auto s = Shape(K::RoundRect, {0.05f, 0.3f, 0.4f, 0.4f});
                       s.radius = 0.1f;
                       return s;
                     }()},
            KindCase{"ellipse box", Shape(K::Circle, {0.05f, 0.3f, 0.4f, 0.4f})},
            KindCase{"triangle", Shape(K::Triangle, {0.0f, 0.2f, 0.5f, 0.5f, 0.0f, 0.8f})},
            KindCase{"polygon",
                     Shape(K::Polygon, {0.1f, 0.3f, 0.4f, 0.3f, 0.45f, 0.7f, 0.05f, 0.7f})},
            KindCase{
                "line",
                [] {
                  auto s = Shape(K::Line, {0.05f, 0.5f, 0.4f, 0.5f});
                  s.thickness = 0.06f;
                  return s;
                }()}),
    [](const auto& info) {
      // gtest takes only letters, digits and underscores in a test name, so "ellipse box" becomes
      // "ellipse_box". The names must also differ from one another.
      std::string n = info.param.name;
      for (char& c : n)
        if (c == ' ') c = '_';
      return n;
    });

TEST(Raster, BorderRingsTheFillAndRoundedCornersStayClear) {
  PictureDesc p = Blank(100, 100);
  p.fill = {0, 0, 1, 1};
  p.border = {1, 0, 0, 1};
  p.borderWidth = 0.1f;
  p.cornerRadius = 0.3f;
  Image img = RasterizePicture(p, 100, 100);
  // The border is 10 px wide, so (3, 50) lies in it and the centre does not. The corner arc has
  // radius 30 px round (30, 30), and pixel (1, 1) is about 40 px from there, hence outside.
  Px edge = At(img, 3, 50), middle = At(img, 50, 50), corner = At(img, 1, 1);
  EXPECT_EQ(edge.r, 255);
  EXPECT_EQ(edge.b, 0);
  EXPECT_EQ(middle.b, 255);
  EXPECT_EQ(middle.r, 0);
  EXPECT_EQ(corner.a, 0);
}

TEST(Raster, GradientRunsFromFillAtTheTopToItsTargetAtTheBottom) {
  PictureDesc p = Blank(8, 100);
  p.fill = {1, 1, 1, 1};
  p.gradientTo = {0, 0, 0, 1};
  Image img = RasterizePicture(p, 8, 100);
  // Colours are taken at pixel centres, so the end rows come close to the end colours without
  // reaching them: row 0 is at 0.005 of the way and row 99 at 0.995.
  EXPECT_GT(At(img, 4, 0).r, 245);
  EXPECT_LT(At(img, 4, 99).r, 10);
  EXPECT_NEAR(At(img, 4, 50).r, 127, 4);
}

TEST(Raster, OutlineLeavesTheInsideEmpty) {
  PictureDesc p = Blank();
  auto ring = Shape(K::Circle, {0.5f, 0.5f, 0.4f});
  // A thickness above zero turns the filled disc into a stroke lying inside its outline, here from
  // 20.5 to 25.6 px out. The centre of the pixel tested below is 23.5 px out.
  ring.thickness = 0.08f;
  p.shapes.push_back(ring);
  Image img = RasterizePicture(p, 64, 64);
  EXPECT_EQ(At(img, 32, 32).a, 0);
  EXPECT_EQ(At(img, 32 + 23, 32).a, 255);  // radius 25.6, ring 5 px wide inside it
}

TEST(Raster, CentredCircleStaysRoundInAWidePicture) {
  PictureDesc p = Blank(200, 100);
  p.shapes.push_back(Shape(K::Circle, {0.5f, 0.5f, 0.4f}));  // 40 px: shorter side
  Image img = RasterizePicture(p, 200, 100);
  // Were the radius taken from the width it would be 80 px, and the pixel 45 px to the right would
  // be painted.
  EXPECT_EQ(At(img, 100 + 35, 50).a, 255);
  EXPECT_EQ(At(img, 100 + 45, 50).a, 0);
  EXPECT_EQ(At(img, 100, 50 + 35).a, 255);
}

TEST(Raster, PolygonIsFilledEvenOddSoATracedHoleStaysClear) {
  PictureDesc p = Blank(100, 100);
  // Outer square, then the inner square, joined by a seam traced both ways.
  p.shapes.push_back(
      Shape(K::Polygon, {0.1f, 0.1f, 0.9f, 0.1f, 0.9f, 0.9f, 0.1f, 0.9f, 0.1f, 0.5f, 0.3f, 0.5f,
                         0.3f, 0.7f, 0.7f, 0.7f, 0.7f, 0.3f, 0.3f, 0.3f, 0.3f, 0.5f, 0.1f, 0.5f}));
  Image img = RasterizePicture(p, 100, 100);
  // A ray from the middle to the left crosses the inner and the outer outline, an even count, so
  // it is outside; from (20, 20) it crosses only the outer one. The seam is crossed twice or not
  // at all and cancels out.
  EXPECT_EQ(At(img, 50, 50).a, 0);
  EXPECT_EQ(At(img, 20, 20).a, 255);
}

// Each pixel's coverage of an even-odd polygon, every edge looked at for
// every pixel: what the raster must match exactly, however it finds the
// edges that matter.
std::vector<int> PolygonAlphaEveryEdge(const std::vector<float>& points, int w, int h,
                                       float thickness) {
  std::vector<std::pair<float, float>> v;
  // Each axis is scaled by its own side, while the stroke below goes by the shorter one. A last
  // number without a partner is dropped.
  for (size_t i = 0; i + 1 < points.size(); i += 2) v.push_back({points[i] * w, points[i + 1] * h});
  const float stroke = thickness * float(std::min(w, h));
  std::vector<int> alpha;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      // Holds the squared distance to the nearest edge, so that one square root per pixel is
      // enough.
      float best = 1e18f;
      bool inside = false;
      // j trails i by one and starts at the last point, which brings in the closing edge. For an
      // empty list size() - 1 wraps round, but the body never runs.
      for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        const float ex = v[j].first - v[i].first, ey = v[j].second - v[i].second;
        const float wx = px - v[i].first, wy = py - v[i].second;
        const float len2 = ex * ex + ey * ey;
        // The nearest point of the edge, as a fraction of its length kept between its ends. A
        // repeated point makes an edge of length zero; t = 0 then avoids a division by zero and
        // measures to the point itself.
        const float t = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.f, 1.f) : 0.f;
        const float bx = wx - ex * t, by = wy - ey * t;
        best = std::min(best, bx * bx + by * by);
        // c1 and c2 find edges that span the pixel's height, upwards or downwards, and c3 tells on
        // which side the pixel lies. One end counts and the other does not, so a ray passing
        // through a point shared by two edges is not counted twice.
        const bool c1 = py >= v[i].second, c2 = py<v[j].second, c3 = ex * wy> ey * wx;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) inside = !inside;
      }
      float d = inside ? -std::sqrt(best) : std::sqrt(best);
      // Moves the solid part to a band just inside the outline. With a stroke of 4, d = -1 stays
      // -1 and is painted, while d = -10 becomes 6 and is clear.
      if (stroke > 0) d = std::fabs(d + stroke * 0.5f) - stroke * 0.5f;
      // Coverage falls from full to none over one pixel: d = -0.5 gives 255, d = 0 gives 128 and d
      // = 0.5 gives 0.
      alpha.push_back(int(std::lround(std::clamp(0.5f - d, 0.f, 1.f) * 255.f)));
    }
  }
  return alpha;
}

TEST(Raster, PolygonCoverageIsExactlyThatOfEveryEdge) {
  // A many-sided hole in a frame (as the scope's lens is cut), a
  // self-crossing star, a sliver thinner than a pixel and an outlined
  // outline, each with edges that end between pixel centres.
  std::vector<float> lens = {0, 0, 1, 0, 1, 1, 0, 1, 0, 0.5f};
  // 49 points, 7.5 degrees apart, make a full turn that starts and ends at the left, near (0.09,
  // 0.5). The seam from (0, 0.5) thus runs in and out along the same line.
  for (int k = 0; k <= 48; ++k) {
    const float a = 3.14159265f * (1 - k / 24.f);
    lens.push_back(0.5f + 0.41f * std::cos(a));
    lens.push_back(0.5f - 0.43f * std::sin(a));
  }
  lens.insert(lens.end(), {0, 0.5f});
  struct Case {
    const char* name;
    std::vector<float> points;
    float thickness;
  };
  const Case cases[] = {
      {"lens", lens, 0},
      {"star", {0.5f, 0.02f, 0.79f, 0.93f, 0.03f, 0.36f, 0.97f, 0.37f, 0.2f, 0.94f}, 0},
      {"sliver", {0.1f, 0.2f, 0.93f, 0.213f, 0.1f, 0.217f}, 0},
      {"outlined star",
       {0.5f, 0.02f, 0.79f, 0.93f, 0.03f, 0.36f, 0.97f, 0.37f, 0.2f, 0.94f},
       0.07f},
  };
  for (const Case& c : cases) {
    // One wide and one tall size, so mixing up width and height, or scaling a stroke by the wrong
    // side, shows.
    for (auto [w, h] : {std::pair{97, 61}, {40, 113}}) {
      PictureDesc p = Blank(w, h);
      PictureShape s = Shape(K::Polygon, c.points, {1, 1, 1, 1});
      s.thickness = c.thickness;
      p.shapes.push_back(s);
      const Image img = RasterizePicture(p, w, h);
      const std::vector<int> want = PolygonAlphaEveryEdge(c.points, w, h, c.thickness);
      // Mismatches are counted so that a failure prints one line per case. No tolerance is given,
      // so the rasterizer's rounding must agree with the reference too.
      int wrong = 0;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          if (At(img, x, y).a != want[size_t(y) * size_t(w) + size_t(x)]) ++wrong;
      EXPECT_EQ(wrong, 0) << c.name << " at " << w << "x" << h;
    }
  }
}

TEST(Raster, LaterShapesDrawOverEarlierOnes) {
  PictureDesc p = Blank();
  p.shapes.push_back(Shape(K::Rect, {0, 0, 1, 1}, {1, 0, 0, 1}));
  // Half-clear green over solid red leaves half of each, about 128, and the alpha stays full. The
  // rectangle covers pixels 16 to 47, so (4, 4) keeps the red.
  p.shapes.push_back(Shape(K::Rect, {0.25f, 0.25f, 0.5f, 0.5f}, {0, 1, 0, 0.5f}));
  Image img = RasterizePicture(p, 64, 64);
  Px mid = At(img, 32, 32), out = At(img, 4, 4);
  EXPECT_NEAR(mid.r, 128, 2);
  EXPECT_NEAR(mid.g, 128, 2);
  EXPECT_EQ(mid.a, 255);
  EXPECT_EQ(out.r, 255);
}

// The renderer skips pictures it judges empty, so the judgement must agree
// with what rasterizing paints, case by case.
TEST(Raster, APictureIsEmptyExactlyWhenItPaintsNoPixel) {
  struct Case {
    const char* what;
    PictureDesc picture;
  };
  std::vector<Case> cases;
  cases.push_back({"nothing at all", Blank(16, 16)});
  PictureDesc p = Blank(16, 16);
  p.fill = {1, 0, 0, 0};
  p.border = {0, 1, 0, 1};  // a colour but no width
  p.shapes.push_back(Shape(PictureShape::Kind::Rect, {0, 0, 1, 1}, {1, 1, 1, 0}));
  cases.push_back({"transparent fill, border without width, clear shape", p});
  p = Blank(16, 16);
  p.fill = {1, 0, 0, 1};
  cases.push_back({"fill", p});
  p = Blank(16, 16);
  // The fill stays clear, so only the gradient's target brings in paint; a judgement that looked
  // at the fill alone would call this empty.
  p.gradientTo = {0, 0, 1, 1};
  cases.push_back({"gradient into a colour", p});
  p = Blank(16, 16);
  p.border = {0, 1, 0, 1};
  p.borderWidth = 0.1f;
  cases.push_back({"border", p});
  p = Blank(16, 16);
  p.shapes.push_back(Shape(PictureShape::Kind::Circle, {0.5f, 0.5f, 0.3f}));
  cases.push_back({"one shape", p});
  for (const Case& c : cases) {
    const Image img = RasterizePicture(c.picture, 16, 16);
    bool painted = false;
    for (size_t i = 3; i < img.rgba.size(); i += 4) painted = painted || img.rgba[i] > 0;
    // The expected answer is read from the pixels and not stored in the case, so the two cannot
    // drift apart.
    EXPECT_EQ(PictureIsEmpty(c.picture), !painted) << c.what;
  }
}

// The renderer draws a plain rectangle as a quad of blended vertex colours
// instead of its raster, so every pixel of the raster must be the straight
// blend of the two colours it reports; anything that is not plain must say so.
TEST(Raster, APlainRectangleIsAStraightBlendOfItsEdgeColours) {
  struct Case {
    const char* what;
    PictureDesc picture;
    bool plain;
  };
  std::vector<Case> cases;
  PictureDesc p = Blank(16, 12);
  p.fill = {1, 0.5f, 0, 0.7f};
  cases.push_back({"flat fill", p, true});
  p.gradientTo = {1, 0.5f, 0, 0.2f};
  cases.push_back({"fading to the same colour", p, true});
  p.gradientTo = {0, 0.25f, 1, 0.7f};
  cases.push_back({"into another colour at the same opacity", p, true});
  // Colour times opacity is no longer linear here. Halfway down, red is 0.5 * 0.45 = 0.225,
  // whereas blending the premultiplied ends, 0.7 and 0, would give 0.35.
  p.gradientTo = {0, 0.25f, 1, 0.2f};
  cases.push_back({"colour and opacity both changing", p, false});
  p = Blank(16, 12);
  p.fill = {1, 1, 1, 1};
  p.cornerRadius = 0.2f;
  cases.push_back({"rounded corners", p, false});
  // Each property is put back before the next is set, so every refused case has a single reason.
  p.cornerRadius = 0;
  p.border = {0, 0, 0, 1};
  p.borderWidth = 0.1f;
  cases.push_back({"a border", p, false});
  p.borderWidth = 0;
  p.shapes.push_back(Shape(PictureShape::Kind::Circle, {0.5f, 0.5f, 0.3f}));
  cases.push_back({"a shape", p, false});
  cases.push_back({"nothing at all", Blank(16, 12), false});
  for (const Case& c : cases) {
    Rgba top, bottom;
    ASSERT_EQ(PictureIsPlainRectangle(c.picture, &top, &bottom), c.plain) << c.what;
    if (!c.plain) continue;
    const Image img = RasterizePicture(c.picture, 16, 12);
    for (int y = 0; y < 12; ++y) {
      const float t = (float(y) + 0.5f) / 12.f;
      const float want[4] = {top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                             top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t};
      // The colour changes only from row to row, so columns 0, 5, 10 and 15 are enough.
      for (int x = 0; x < 16; x += 5) {
        const uint8_t* px = &img.rgba[(size_t(y) * 16 + size_t(x)) * 4];
        // The raster is straight alpha; the reported colours premultiplied.
        const float a = px[3] / 255.f;
        // Alpha carries one rounding to 1/255; the colour below is a product of two rounded values
        // and gets a wider margin.
        EXPECT_NEAR(a, want[3], 1.5f / 255) << c.what << " row " << y;
        for (int k = 0; k < 3; ++k)
          EXPECT_NEAR(px[k] / 255.f * a, want[k], 2.f / 255) << c.what << " row " << y;
      }
    }
  }
}

// Pictures of flat rectangles are drawn as blended quads of their colours,
// clear parts left out: every pixel of the raster must be those rectangles
// laid one over the other, and a picture with anything else must say no.
TEST(Raster, PlainRectanglesBlendIntoTheRaster) {
  struct Case {
    const char* what;
    PictureDesc picture;
    bool plain;
  };
  const Rgba red{0.8f, 0, 0, 0.3f}, blue{0, 0, 1, 0.6f};
  std::vector<Case> cases;
  // In the plain cases every edge falls on a pixel border of the 40 x 20 raster, such as 0.1 * 40
  // = 4. A new plain case must keep to that, or partly covered pixels would not match the
  // all-or-nothing test below.
  PictureDesc p = Blank(40, 20);
  // A frame round the picture, overlapping at the corners, like the damage flash.
  p.shapes.push_back(Shape(PictureShape::Kind::Rect, {0, 0, 1, 0.1f}, red));
  p.shapes.push_back(Shape(PictureShape::Kind::Rect, {0, 0.9f, 1, 0.1f}, red));
  p.shapes.push_back(Shape(PictureShape::Kind::Rect, {0, 0, 0.1f, 1}, red));
  p.shapes.push_back(Shape(PictureShape::Kind::Rect, {0.9f, 0, 0.1f, 1}, red));
  cases.push_back({"a frame of four bars", p, true});
  p = Blank(40, 20);
  p.fill = {0, 1, 0, 0.5f};
  // The negative width makes it span 0.25 to 0.75, and it runs past the bottom edge at 1.2. The
  // RoundRect after it has no radius, so it still counts as plain.
  p.shapes.push_back(Shape(PictureShape::Kind::Rect, {0.75f, 0.5f, -0.5f, 0.7f}, blue));
  p.shapes.push_back(Shape(PictureShape::Kind::RoundRect, {-0.2f, 0.2f, 0.5f, 0.3f}, red));
  cases.push_back({"a fill, a rect of negative width, one past the edge", p, true});
  p.cornerRadius = 0.2f;
  cases.push_back({"rounded fill", p, false});
  p.cornerRadius = 0;
  p.shapes.back().radius = 0.1f;
  cases.push_back({"a rounded rect", p, false});
  p.shapes.back().radius = 0;
  p.shapes.back().thickness = 0.05f;
  cases.push_back({"an outlined rect", p, false});
  p.shapes.back().thickness = 0;
  p.shapes.push_back(Shape(PictureShape::Kind::Circle, {0.5f, 0.5f, 0.2f}));
  cases.push_back({"a circle too", p, false});
  p = Blank(40, 20);
  p.fill = {1, 1, 1, 1};
  p.gradientTo = {0, 0, 0, 1};
  cases.push_back({"a gradient", p, false});
  cases.push_back({"nothing at all", Blank(40, 20), false});
  for (const Case& c : cases) {
    std::vector<PlainRect> rects;
    ASSERT_EQ(PictureAsPlainRectangles(c.picture, &rects), c.plain) << c.what;
    if (!c.plain) continue;
    const Image img = RasterizePicture(c.picture, 40, 20);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 40; ++x) {
        const float u = (float(x) + 0.5f) / 40, v = (float(y) + 0.5f) / 20;
        float want[4] = {0, 0, 0, 0};
        for (const PlainRect& r : rects) {
          // The far edges are left out, so rectangles that touch do not both claim a pixel.
          if (u < r.x || u >= r.x + r.w || v < r.y || v >= r.y + r.h) continue;
          // The reported colours are premultiplied, so each layer is added to what it lets through
          // from below. In a corner of the frame two bars of 0.3 give 0.3 + 0.3 * 0.7 = 0.51.
          const float k = 1 - r.color.a;
          const float src[4] = {r.color.r, r.color.g, r.color.b, r.color.a};
          for (int i = 0; i < 4; ++i) want[i] = src[i] + want[i] * k;
        }
        const Px px = At(img, x, y);
        const float a = float(px.a) / 255;
        ASSERT_NEAR(a, want[3], 1.5f / 255) << c.what << " at " << x << "," << y;
        ASSERT_NEAR(float(px.r) / 255 * a, want[0], 2.f / 255) << c.what << " at " << x << "," << y;
        ASSERT_NEAR(float(px.b) / 255 * a, want[2], 2.f / 255) << c.what << " at " << x << "," << y;
      }
  }
}

TEST(Raster, ZeroSizeFallsBackToTheNominalSize) {
  PictureDesc p = Blank(40, 20);
  Image img = RasterizePicture(p, 0, 0);
  EXPECT_EQ(img.width, 40);
  EXPECT_EQ(img.height, 20);
}

// Large pictures are made a band of rows at a time over several frames; the
// bands must join into exactly the picture made at once (gradient, border,
// rounded frame and shapes crossing the band edges).
TEST(Raster, BandsJoinIntoThePictureMadeAtOnce) {
  PictureDesc p = Blank(90, 61);
  p.fill = {0.2f, 0.4f, 0.6f, 1};
  p.gradientTo = {0.9f, 0.1f, 0.1f, 0.5f};
  p.border = {1, 1, 1, 1};
  p.borderWidth = 0.05f;
  p.cornerRadius = 0.2f;
  p.shapes.push_back(
      Shape(PictureShape::Kind::Polygon, {-0.2f, 0, 0.1f, 0, 0.6f, 1, 0.3f, 1}, {1, 1, 1, 0.3f}));
  p.shapes.push_back(Shape(PictureShape::Kind::Circle, {0.5f, 0.45f, 0.3f}));
  p.shapes.push_back(Shape(PictureShape::Kind::Line, {0.1f, 0.9f, 0.9f, 0.1f}));
  const Image whole = RasterizePicture(p, 90, 61);
  // Filled with 7 beforehand, so a row no band writes does not pass for a clear one.
  std::vector<uint8_t> banded(whole.rgba.size(), 7);
  const size_t row = 90 * 4;
  // Each band runs up to but not including its end row, and together they cover 0 to 61 without a
  // gap. The pointer is to the band's own first row, not the picture's: the band from 7 starts at
  // byte 7 * 360 = 2520.
  for (auto [from, to] : {std::pair{0, 7}, {7, 8}, {8, 40}, {40, 61}})
    RasterizePictureRows(p, 90, 61, from, to, &banded[size_t(from) * row]);
  EXPECT_TRUE(banded == whole.rgba);
}

}  // namespace
}  // namespace eng
