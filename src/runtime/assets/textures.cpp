/*
 * Paints square RGBA textures by arithmetic alone. MakeTexture looks up a painter by name and
 * calls it once per pixel with u and v between 0 and 1; the painter returns a float colour, which
 * is clamped to bytes only at the end. Most of the surface detail comes from hashed lattice noise
 * that wraps at whole-number periods, so it meets itself at opposite edges. Seeds are fixed
 * constants and painters keep no state, so a given name and size yield the same image each time.
 */
#include "runtime/assets/textures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace eng {
namespace {

// Channels are nominally 0 to 1, but painters may overshoot while scaling; Byte clamps the result.
struct Col {
  float r, g, b;
};
Col Mix(Col a, Col b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Col Mul(Col a, float s) {
  return {a.r * s, a.g * s, a.b * s};
}
Col FromHex(uint32_t rgb) {
  return {float((rgb >> 16) & 255) / 255.f, float((rgb >> 8) & 255) / 255.f,
          float(rgb & 255) / 255.f};
}

// Unsigned arithmetic makes the overflow here well defined, and negative coordinates convert
// cleanly too.
uint32_t Hash(int x, int y, uint32_t seed) {
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}
// Keeps 24 bits, as many as a float holds exactly, so the result spans 0 to 1 with both ends
// included.
float Hash01(int x, int y, uint32_t seed) {
  return float(Hash(x, y, seed) & 0xffffff) / 16777215.f;
}

// The % operator keeps the sign of i, so -1 with n = 8 gives -1, then 7 after the correction. n
// must be positive.
int Wrap(int i, int n) {
  return ((i % n) + n) % n;
}

// Value noise on a lattice that repeats every px by py cells; sampling it
// over exactly one period in u and v gives a seamless tile.
float Noise(float u, float v, int px, int py, uint32_t seed) {
  float x = u * float(px), y = v * float(py);
  int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  float fx = x - float(x0), fy = y - float(y0);
  // This fade curve is flat at both ends of a cell, so the lattice lines do not show as creases.
  fx = fx * fx * fx * (fx * (fx * 6 - 15) + 10);
  fy = fy * fy * fy * (fy * (fy * 6 - 15) + 10);
  // Wrapping the corners is what makes the tile repeat: with px = 4 and u = 0.95, x is 3.8 and the
  // corners are columns 3 and 0.
  int xa = Wrap(x0, px), xb = Wrap(x0 + 1, px), ya = Wrap(y0, py), yb = Wrap(y0 + 1, py);
  float a = Hash01(xa, ya, seed), b = Hash01(xb, ya, seed);
  float c = Hash01(xa, yb, seed), d = Hash01(xb, yb, seed);
  return a + (b - a) * fx + (c - a) * fy + (a - b - c + d) * fx * fy;
}

// Each octave doubles the cell count and halves the weight. Doubling keeps periods whole, so the
// sum still tiles, and dividing by norm keeps it within 0 to 1. A stretchY above 1 adds cells
// along v, flattening the features.
float Fbm(float u, float v, int period, int octaves, uint32_t seed, int stretchY = 1) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * Noise(u, v, period << o, (period * stretchY) << o, seed + uint32_t(o) * 101u);
    norm += amp;
    amp *= 0.5f;
  }
  return sum / norm;
}

// Sharp creases, for rock and cracks.
float Ridged(float u, float v, int period, int octaves, uint32_t seed) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    float n =
        1 - std::fabs(2 * Noise(u, v, period << o, period << o, seed + uint32_t(o) * 77u) - 1);
    // n reaches 1 where the noise crosses 0.5, and squaring narrows that crest into a thin line.
    sum += amp * n * n;
    norm += amp;
    amp *= 0.5f;
  }
  return sum / norm;
}

// Eases from 0 at e0 to 1 at e1. The two edges must differ, as their gap is the divisor.
float Smooth(float e0, float e1, float x) {
  float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
  return t * t * (3 - 2 * t);
}
float Fract(float x) {
  return x - std::floor(x);
}

Col Grass(float u, float v) {
  float base = Fbm(u, v, 4, 5, 11);
  Col c = Mix(FromHex(0x2e4a1a), FromHex(0x5c8a2e), base);
  // Four times as many cells across as down makes each one tall and narrow, like a blade.
  float blades = Noise(u, v, 96, 24, 12) * 0.6f + Noise(u, v, 160, 40, 13) * 0.4f;
  c = Mul(c, 0.78f + 0.45f * blades);
  float dry = Smooth(0.62f, 0.75f, Fbm(u, v, 3, 4, 14));
  return Mix(c, Mul(FromHex(0x9a9a48), 0.8f + 0.3f * blades), dry * 0.5f);
}

Col Dirt(float u, float v) {
  float n = Fbm(u, v, 4, 6, 21);
  Col c = Mix(FromHex(0x4a3522), FromHex(0x7a5c3e), n);
  float pebble = Smooth(0.72f, 0.78f, Noise(u, v, 48, 48, 22));
  c = Mix(c, Mul(FromHex(0x8a8070), 0.8f + 0.4f * Noise(u, v, 128, 128, 23)), pebble * 0.7f);
  return Mul(c, 0.85f + 0.25f * Noise(u, v, 128, 128, 24));
}

Col Sand(float u, float v) {
  float warp = Fbm(u, v, 3, 3, 31);
  // Six whole waves fit in v, so ripples join at the tile edge; a fractional count would leave a
  // seam. The warp tiles too and only bends them.
  float ripple = 0.5f + 0.5f * std::sin(6.2831853f * (6 * v + 1.5f * warp));
  Col c = Mix(FromHex(0xc2a878), FromHex(0xdcc79a), Fbm(u, v, 4, 4, 32));
  c = Mul(c, 0.93f + 0.1f * ripple);
  return Mul(c, 0.92f + 0.14f * Noise(u, v, 200, 200, 33));
}

Col Concrete(float u, float v) {
  float n = Fbm(u, v, 4, 6, 41);
  Col c = Mix(FromHex(0x77777a), FromHex(0xa2a19c), n);
  float stain = Smooth(0.6f, 0.85f, Fbm(u, v, 2, 4, 42));
  c = Mul(c, 1 - 0.08f * stain);
  // Only the very crests of the ridged noise pass 0.93, leaving sparse thin cracks.
  float crack = Smooth(0.93f, 0.98f, Ridged(u, v, 3, 3, 43));
  c = Mul(c, 1 - 0.35f * crack);
  return Mul(c, 0.9f + 0.18f * Noise(u, v, 160, 160, 44));
}

Col Asphalt(float u, float v) {
  Col c = Mix(FromHex(0x26272a), FromHex(0x3c3d40), Fbm(u, v, 4, 5, 51));
  float grit = Noise(u, v, 192, 192, 52);
  c = Mul(c, 0.8f + 0.4f * grit);
  float stone = Smooth(0.8f, 0.86f, Noise(u, v, 96, 96, 53));
  return Mix(c, FromHex(0x6e6c68), stone * 0.6f);
}

Col Brick(float u, float v) {
  const int rows = 8, perRow = 4;
  float y = v * rows;
  int row = int(std::floor(y));
  // Odd rows shift by half a brick. The row count must stay even, or the bond would break where
  // the tile repeats.
  float x = u * perRow + (row % 2 ? 0.5f : 0.f);
  int col = int(std::floor(x));
  float fx = Fract(x), fy = Fract(y);
  // Fractions of a brick cell, which is 1/4 wide and 1/8 tall: 0.035 / 4 and 0.07 / 8 are both
  // 0.00875, so joints are equally thick both ways.
  const float mx = 0.035f, my = 0.07f;
  float mortar =
      1 - Smooth(0, mx, fx) * Smooth(0, mx, 1 - fx) * Smooth(0, my, fy) * Smooth(0, my, 1 - fy);
  // In odd rows the half brick at the right edge is column 4, which wraps to 0 and so matches the
  // tone of its other half at the left edge.
  float tone = Hash01(Wrap(col, perRow), Wrap(row, rows), 61);
  Col brick = Mix(FromHex(0x7a2e1e), FromHex(0xa54a2c), tone);
  brick = Mul(brick, 0.85f + 0.3f * Fbm(u, v, 16, 3, 62));
  Col mortarCol = Mul(FromHex(0xa59f94), 0.85f + 0.2f * Noise(u, v, 128, 128, 63));
  return Mix(brick, mortarCol, mortar);
}

Col Metal(float u, float v) {
  // Few cells across and many down draw the noise out into long horizontal scratches.
  float brushed = Noise(u, v, 4, 160, 71) * 0.5f + Noise(u, v, 8, 256, 72) * 0.5f;
  Col c = Mul(FromHex(0x6f767c), 0.85f + 0.25f * brushed);
  c = Mul(c, 0.9f + 0.15f * Fbm(u, v, 2, 3, 73));
  // Plate seams and rivets at the tile edges so repeats read as panels.
  float e = std::min(std::min(u, 1 - u), std::min(v, 1 - v));
  c = Mul(c, 0.55f + 0.45f * Smooth(0.005f, 0.02f, e));
  for (float rx : {0.06f, 0.94f})
    for (float ry : {0.06f, 0.5f, 0.94f}) {
      float d = std::hypot(u - rx, v - ry);
      // Shading falls from 1.1 at the centre to about 0.84 at the rim, which makes the rivet look
      // domed.
      if (d < 0.022f) c = Mul(FromHex(0x8a9096), 1.1f - 12 * d);
    }
  return c;
}

Col WoodGrain(float u, float v, int planks, uint32_t seed) {
  float y = v * planks;
  int plank = int(std::floor(y));
  float fy = Fract(y);
  float tone = Hash01(Wrap(plank, planks), 0, seed);
  float warp = Fbm(u, v, 2, 4, seed + 1, 4);
  // Six grain waves per plank, a whole number so that v wraps cleanly. The tone term shifts the
  // phase, so grain does not run on from plank to plank.
  float grain = 0.5f + 0.5f * std::sin(6.2831853f * (planks * 6 * v + 3 * warp + tone * 7));
  Col c = Mix(FromHex(0x6b4423), FromHex(0x9c6b3c), 0.3f + 0.5f * tone);
  c = Mul(c, 0.8f + 0.25f * grain);
  c = Mul(c, 0.9f + 0.15f * Noise(u, v, 64, 256, seed + 2));
  return Mul(c, 0.5f + 0.5f * Smooth(0, 0.06f, fy) * Smooth(0, 0.06f, 1 - fy));
}

Col Wood(float u, float v) {
  return WoodGrain(u, v, 4, 81);
}

Col Crate(float u, float v) {
  // Light boards with a heavier frame and one diagonal brace.
  Col boards = Mul(WoodGrain(v, u, 5, 91), 1.15f);
  const float f = 0.11f;
  bool frame = u < f || u > 1 - f || v < f || v > 1 - f;
  float brace = std::fabs(u - v);
  Col c = boards;
  if (frame || brace < 0.07f) {
    c = Mul(WoodGrain(frame && (v < f || v > 1 - f) ? u : v, u + v, 1, 92), 1.3f);
    // Distance to the nearest inner frame line, or to the brace's side. The frame lines run on
    // through the corners, so the dark edge also draws joints there.
    float edge = frame ? std::min(std::min(std::fabs(u - f), std::fabs(1 - f - u)),
                                  std::min(std::fabs(v - f), std::fabs(1 - f - v)))
                       : 0.07f - brace;
    c = Mul(c, 0.6f + 0.4f * Smooth(0, 0.012f, edge));
  }
  float outer = std::min(std::min(u, 1 - u), std::min(v, 1 - v));
  c = Mul(c, 0.6f + 0.4f * Smooth(0, 0.015f, outer));
  // One nail head in the middle of each frame corner, painted last so that no shading covers it.
  for (float nx : {f * 0.5f, 1 - f * 0.5f})
    for (float ny : {f * 0.5f, 1 - f * 0.5f})
      if (std::hypot(u - nx, v - ny) < 0.014f) c = FromHex(0x3a3a3a);
  return c;
}

Col Tiles(float u, float v) {
  const int n = 4;
  float x = u * n, y = v * n;
  int tx = int(std::floor(x)), ty = int(std::floor(y));
  float fx = Fract(x), fy = Fract(y);
  const float g = 0.03f;
  float inside = Smooth(0, g, fx) * Smooth(0, g, 1 - fx) * Smooth(0, g, fy) * Smooth(0, g, 1 - fy);
  float tone = Hash01(Wrap(tx, n), Wrap(ty, n), 101);
  Col tile = Mix(FromHex(0xc9c6bc), FromHex(0xdedbd2), tone);
  // Lightens the low-u and low-v sides by up to 8% and darkens the opposite ones, as if lit from
  // that corner. The two terms add where sides meet.
  float bevel = 1 + 0.08f * (Smooth(0.85f, 1, 1 - fx) - Smooth(0.85f, 1, fx)) +
                0.08f * (Smooth(0.85f, 1, 1 - fy) - Smooth(0.85f, 1, fy));
  tile = Mul(tile, bevel * (0.95f + 0.08f * Fbm(u, v, 8, 3, 102)));
  Col grout = Mul(FromHex(0x77726a), 0.9f + 0.2f * Noise(u, v, 128, 128, 103));
  return Mix(grout, tile, inside);
}

Col Camo(float u, float v) {
  // Four woodland colours from three independent noises, so no one blotch
  // shape repeats across the tile.
  float a = Fbm(u, v, 4, 4, 111), b = Fbm(u, v, 5, 4, 112), k = Fbm(u, v, 6, 3, 114);
  Col c = FromHex(0x5a6b3a);             // olive
  // Order matters: each later test paints over the earlier ones, so black wins wherever k passes
  // its threshold.
  if (a > 0.56f) c = FromHex(0x3b4a26);  // dark green
  if (b > 0.6f) c = FromHex(0x6e5436);   // brown
  if (k > 0.64f) c = FromHex(0x22241c);  // black
  return Mul(c, 0.92f + 0.12f * Noise(u, v, 128, 128, 113));
}

Col Rock(float u, float v) {
  float r = Ridged(u, v, 3, 5, 121);
  Col c = Mix(FromHex(0x55514b), FromHex(0x8e8980), Fbm(u, v, 4, 5, 122));
  c = Mul(c, 0.7f + 0.5f * r);
  float crack = Smooth(0.94f, 0.99f, Ridged(u, v, 4, 3, 123));
  return Mul(c, 1 - 0.4f * crack);
}

Col Snow(float u, float v) {
  float n = Fbm(u, v, 3, 5, 131);
  Col c = Mix(FromHex(0xc8d2e0), FromHex(0xf4f7fb), n);
  float sparkle = Smooth(0.93f, 0.97f, Noise(u, v, 200, 200, 132));
  return Mix(c, Col{1, 1, 1}, sparkle * 0.7f);
}

// The fallback for unknown names. It has no row in kTextures, so TextureNames does not list it.
Col Neutral(float u, float v) {
  return Mul(Col{0.55f, 0.55f, 0.55f}, 0.8f + 0.4f * Fbm(u, v, 4, 5, 141));
}

using Painter = Col (*)(float, float);
struct Entry {
  const char* name;
  Painter paint;
};
// A row here is all a new painter needs to be both listed and found. Keep names unique, since
// MakeTexture takes the last match.
const Entry kTextures[] = {
    {"grass", Grass},     {"dirt", Dirt},   {"sand", Sand},   {"concrete", Concrete},
    {"asphalt", Asphalt}, {"brick", Brick}, {"metal", Metal}, {"wood", Wood},
    {"crate", Crate},     {"tiles", Tiles}, {"camo", Camo},   {"rock", Rock},
    {"snow", Snow},
};

// Clamping must come before the cast, or a channel of 1.1 would become 281 and wrap to 25.
uint8_t Byte(float v) {
  return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

}  // namespace

// Built on the first call and kept for the life of the program, so callers may hold the reference.
const std::vector<std::string>& TextureNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const auto& e : kTextures) n.push_back(e.name);
    return n;
  }();
  return names;
}

// Sizes below 1 give a single pixel instead of an empty image.
Image MakeTexture(const std::string& name, int size) {
  Painter paint = Neutral;
  for (const auto& e : kTextures)
    if (name == e.name) paint = e.paint;
  Image img;
  img.width = img.height = std::max(1, size);
  img.rgba.resize(size_t(img.width) * size_t(img.height) * 4);
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      // Samples pixel centres: size 4 gives 0.125, 0.375, 0.625 and 0.875. The last and first
      // columns are then one normal step apart when the tile repeats, not duplicates.
      Col c = paint((x + 0.5f) / float(img.width), (y + 0.5f) / float(img.height));
      uint8_t* p = &img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4];
      p[0] = Byte(c.r), p[1] = Byte(c.g), p[2] = Byte(c.b), p[3] = 255;
    }
  }
  return img;
}

}  // namespace eng
