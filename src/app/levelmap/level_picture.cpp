/*
 * Paints a level plan, seen from above, into an RGBA image. DrawPlan measures the level, derives
 * scale and image size from it, then paints from back to front, so that starts lie over packs,
 * packs over pickups and boxes at the bottom; the legend goes into a strip below. Canvas.Pixel
 * turns ground metres into pixels, so the canvas's origin, scale and left offset must be set
 * before it is used. Shapes end in Canvas.Put, which drops pixels outside the image, so they may
 * hang over the border.
 */
#include "app/levelmap/level_picture.h"

#include <algorithm>
#include <cmath>

#include "runtime/assets/preview/tiny_font.h"

namespace levelmap {

namespace {

using eng::Rgba;
using eng::Vec2;

const Rgba kBackground{0.12f, 0.13f, 0.15f, 1};
const Rgba kEdge{0.05f, 0.05f, 0.06f, 1};
const Rgba kStart{1, 1, 1, 1};
const Rgba kStartText{0.1f, 0.2f, 0.6f, 1};
const Rgba kPickup{0.2f, 0.8f, 0.3f, 1};
const Rgba kPosition{1, 0.8f, 0, 1};
const Rgba kText{0.9f, 0.9f, 0.9f, 1};
// One colour per enemy pack, in the order the packs appear.
const Rgba kPacks[] = {
    {0.9f, 0.15f, 0.1f, 1}, {0.85f, 0.2f, 0.85f, 1}, {1, 0.5f, 0.1f, 1}, {0.6f, 0.1f, 0.1f, 1}};
constexpr int kLegendHeight = 86;
constexpr int kMargin = 16;
constexpr int kMinWidth = 864;      // room for the legend
constexpr float kPlanPixels = 820;  // the longer side of a level, drawn

struct Canvas {
  eng::Image image;
  float minX = 0, maxZ = 0, scale = 1, left = kMargin;

  Vec2 Pixel(Vec2 ground) const {
    // ground.y holds the world's z, which is flipped because image rows run downwards: with maxZ
    // 30 and scale 10, z 30 lands on row 16 and z 20 on row 116.
    return {left + (ground.x - minX) * scale, kMargin + (maxZ - ground.y) * scale};
  }
  void Put(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
    uint8_t* p = &image.rgba[(size_t(y) * image.width + x) * 4];
    // Adding 0.5 rounds to the nearest step instead of cutting off: 0.5 becomes 128.
    p[0] = uint8_t(std::clamp(c.r, 0.f, 1.f) * 255 + 0.5f);
    p[1] = uint8_t(std::clamp(c.g, 0.f, 1.f) * 255 + 0.5f);
    p[2] = uint8_t(std::clamp(c.b, 0.f, 1.f) * 255 + 0.5f);
    p[3] = 255;
  }
  void Fill(int x0, int y0, int x1, int y1, Rgba c) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) Put(x, y, c);
  }
  // Any convex quad, whichever way it winds.
  void Quad(const Vec2 (&q)[4], Rgba fill, Rgba edge) {
    float x0 = q[0].x, x1 = q[0].x, y0 = q[0].y, y1 = q[0].y;
    for (const Vec2& p : q) {
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y),
      y1 = std::max(y1, p.y);
    }
    for (int y = int(std::floor(y0)); y <= int(std::ceil(y1)); ++y)
      for (int x = int(std::floor(x0)); x <= int(std::ceil(x1)); ++x) {
        Vec2 c(x + 0.5f, y + 0.5f);
        int positive = 0, negative = 0;
        float nearest = 1e9f;
        for (int i = 0; i < 4; ++i) {
          Vec2 a = q[i], b = q[(i + 1) % 4], ab = b - a;
          // The lower bound keeps the division below finite when two corners coincide.
          float len = std::max(glm::length(ab), 1e-6f);
          // The cross product divided by the edge's length is the pixel centre's distance from
          // that edge in pixels, its sign telling the side.
          float side = (ab.x * (c.y - a.y) - ab.y * (c.x - a.x)) / len;
          (side >= 0 ? positive : negative)++;
          nearest = std::min(nearest, std::abs(side));
        }
        // Inside means on the same side of all four edges. Reversing the winding flips every sign,
        // so both directions pass.
        if (positive != 4 && negative != 4) continue;
        // Less than a pixel from the closest edge is rim, which gives an outline without a second
        // pass.
        Put(x, y, nearest < 1.f ? edge : fill);
      }
  }
  void Disc(Vec2 at, float r, Rgba fill, Rgba edge) {
    for (int y = int(at.y - r - 1); y <= int(at.y + r + 1); ++y)
      for (int x = int(at.x - r - 1); x <= int(at.x + r + 1); ++x) {
        float d = glm::length(Vec2(x + 0.5f, y + 0.5f) - at);
        // With r 10, distances above 8.8 and up to 10 make the rim.
        if (d <= r) Put(x, y, d > r - 1.2f ? edge : fill);
      }
  }
  void Line(Vec2 a, Vec2 b, Rgba c, float width) {
    // At least 1, so a line of no length does not divide by zero. A length of 16 gives 17 steps,
    // less than a pixel apart, which leaves no gaps.
    int steps = int(glm::length(b - a)) + 1;
    for (int i = 0; i <= steps; ++i) {
      Vec2 p = a + (b - a) * (float(i) / steps);
      Fill(int(p.x - width / 2), int(p.y - width / 2), int(p.x + width / 2) + 1,
           int(p.y + width / 2) + 1, c);
    }
  }
  void Text(int x, int y, const std::string& text, int size, Rgba c) {
    eng::preview::DrawText(image, x, y, text, size, c);
  }
  void TextCentred(Vec2 at, const std::string& text, int size, Rgba c) {
    Text(int(at.x) - eng::preview::TextWidth(text, size) / 2, int(at.y) - 5 * size / 2, text, size,
         c);
  }
};

// Higher boxes are drawn lighter, so steps and roofs read without a key.
Rgba Shaded(Rgba c, float top) {
  // From 0.55 at ground level to 1 at 6 m and above; a top at 3 m gives 0.775.
  float k = 0.55f + 0.45f * std::clamp(top / 6.f, 0.f, 1.f);
  return {c.r * k, c.g * k, c.b * k, 1};
}

void Legend(Canvas& canvas, const LevelPlan& plan, const std::string& title) {
  int y = canvas.image.height - kLegendHeight + 10;
  canvas.Text(kMargin, y, title, 3, kText);
  y += 28;
  int x = kMargin;
  // Each call moves x past its own label, so the keys stand in calling order. Nothing wraps: they
  // share one row.
  auto key = [&](auto draw, const std::string& label) {
    draw(Vec2(x + 8, y + 8));
    canvas.Text(x + 22, y + 3, label, 2, kText);
    x += 34 + eng::preview::TextWidth(label, 2);
  };
  key(
      [&](Vec2 at) {
        canvas.Disc(at, 8, kStart, kEdge), canvas.TextCentred(at, "1", 2, kStartText);
      },
      "START MARKER");
  // The colour index must match the one DrawPlan uses for the members; a fifth pack shares the
  // first one's colour.
  for (size_t i = 0; i < plan.packs.size(); ++i)
    key([&](Vec2 at) { canvas.Disc(at, 5, kPacks[i % 4], kEdge); },
        plan.packs[i].name + ": " + std::to_string(plan.packs[i].members.size()));
  key([&](Vec2 at) { canvas.Disc(at, 6, kPickup, kEdge); }, "PICKUP");
  key(
      [&](Vec2 at) {
        canvas.Fill(int(at.x) - 3, int(at.y) - 3, int(at.x) + 4, int(at.y) + 4, kPosition);
      },
      "POSITION");
  // The cast loses nothing, as DrawPlan rounds the scale down to a whole number.
  canvas.Text(kMargin, y + 26,
              "NORTH IS +Z, UP. 1 M IS " + std::to_string(int(canvas.scale)) +
                  " PX. LIGHTER BOXES STAND HIGHER. THE TICK IS WHERE A START FACES.",
              2, kText);
}

}  // namespace

eng::Image DrawPlan(const LevelPlan& plan, const std::string& title) {
  Canvas canvas;
  float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
  // Fed with boxes, starts and pack members only; pickups and positions do not widen the picture.
  auto grow = [&](Vec2 p) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minZ = std::min(minZ, p.y), maxZ = std::max(maxZ, p.y);
  };
  for (const Footprint& f : plan.boxes)
    for (const Vec2& c : f.corners) grow(c);
  for (const StartMarker& s : plan.starts) grow(s.at);
  for (const EnemyPack& p : plan.packs)
    for (const Vec2& m : p.members) grow(m);
  // With nothing to measure, the bounds are still crossed; they shrink to a single point, which
  // yields a small picture with just the legend.
  if (minX > maxX) minX = maxX = minZ = maxZ = 0;
  canvas.minX = minX;
  canvas.maxZ = maxZ;
  // Whole pixels per metre, so that distances can be read off the picture.
  canvas.scale = std::max(1.f, std::floor(kPlanPixels / std::max({maxX - minX, maxZ - minZ, 1.f})));
  // A level of 50 by 40 m gets scale 16 and a plan width of 832. That is widened to 864, so `left`
  // becomes 32 to centre it, and the height is 640 + 32 + 86 = 758.
  const int planWidth = int((maxX - minX) * canvas.scale) + 2 * kMargin;
  canvas.image.width = std::max(planWidth, kMinWidth);
  canvas.left = kMargin + (canvas.image.width - planWidth) / 2;
  canvas.image.height = int((maxZ - minZ) * canvas.scale) + 2 * kMargin + kLegendHeight;
  canvas.image.rgba.assign(size_t(canvas.image.width) * canvas.image.height * 4, 0);
  canvas.Fill(0, 0, canvas.image.width, canvas.image.height, kBackground);

  // Drawn in the plan's order, not by height, so a later box covers an earlier one.
  for (const Footprint& f : plan.boxes) {
    Vec2 q[4];
    for (int i = 0; i < 4; ++i) q[i] = canvas.Pixel(f.corners[i]);
    canvas.Quad(q, Shaded(f.color, f.top), kEdge);
  }
  for (const Vec2& p : plan.positions) {
    Vec2 at = canvas.Pixel(p);
    canvas.Fill(int(at.x) - 3, int(at.y) - 3, int(at.x) + 4, int(at.y) + 4, kPosition);
  }
  for (const Vec2& p : plan.pickups) canvas.Disc(canvas.Pixel(p), 6, kPickup, kEdge);
  for (size_t i = 0; i < plan.packs.size(); ++i)
    for (const Vec2& m : plan.packs[i].members)
      canvas.Disc(canvas.Pixel(m), 5, kPacks[i % 4], kEdge);
  for (const StartMarker& s : plan.starts) {
    Vec2 at = canvas.Pixel(s.at);
    // The y is negated because Pixel flips z. Drawn before the disc, which hides the first 10
    // pixels, so a facing of length 1 shows a tick of about 6.
    canvas.Line(at, at + Vec2(s.facing.x, -s.facing.y) * 16.f, kStart, 2);
    canvas.Disc(at, 10, kStart, kEdge);
    canvas.TextCentred(at, std::to_string(s.number), 2, kStartText);
  }
  Legend(canvas, plan, title);
  return canvas.image;
}

}  // namespace levelmap
