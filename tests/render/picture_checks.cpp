/*
 * Measures screenshots by counting distinct colours and by comparing pixels, both on red, green
 * and blue alone, so alpha has no effect. Rectangles arrive in canvas units, are scaled to the
 * picture's own size and then clipped to it. The whole-picture functions pass the full area to the
 * same code that handles rectangles.
 */
#include "picture_checks.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <unordered_set>

#include "runtime/desktop/screenshot.h"

namespace render_check {

eng::Image LoadPng(const std::string& path) {
  eng::Image image;
  std::string error;
  if (!eng::desktop::ReadPng(path, &image, &error)) throw std::runtime_error(error);
  return image;
}

namespace {
// Packs a pixel as 0xRRGGBB, so (255, 128, 0) gives 0xFF8000. There is no bounds check: x and y
// must lie inside the picture, which the clamping in CountIn ensures.
uint32_t Rgb(const eng::Image& image, int x, int y) {
  const uint8_t* p = &image.rgba[(size_t(y) * image.width + x) * 4];
  return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
}

// x1 and y1 are exclusive. A rectangle wholly outside the picture gives 0.
int CountIn(const eng::Image& image, int x0, int y0, int x1, int y1) {
  std::unordered_set<uint32_t> seen;
  for (int y = std::max(0, y0); y < std::min(image.height, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(image.width, x1); ++x) seen.insert(Rgb(image, x, y));
  return int(seen.size());
}
}  // namespace

int DistinctColours(const eng::Image& image) {
  return CountIn(image, 0, 0, image.width, image.height);
}

int DistinctColoursIn(const eng::Image& image, float x, float y, float w, float h) {
  // For a 640 x 400 picture both factors are 0.5, so x 530 with width 220 covers columns 265 to
  // 374.
  float sx = image.width / 1280.f, sy = image.height / 800.f;
  return CountIn(image, int(x * sx), int(y * sy), int((x + w) * sx), int((y + h) * sy));
}

double DifferingShare(const eng::Image& a, const eng::Image& b, int tolerance) {
  return DifferingShareIn(a, b, 0, 0, 1280, 800, tolerance);
}

double DifferingShareIn(const eng::Image& a, const eng::Image& b, float x, float y, float w,
                        float h, int tolerance) {
  // Two empty pictures also count as wholly different, though their sizes match.
  if (a.width != b.width || a.height != b.height || a.rgba.empty()) return 1;
  float sx = a.width / 1280.f, sy = a.height / 800.f;
  int x0 = std::max(0, int(x * sx)), y0 = std::max(0, int(y * sy));
  int x1 = std::min(a.width, int((x + w) * sx)), y1 = std::min(a.height, int((y + h) * sy));
  size_t differing = 0, pixels = 0;
  for (int py = y0; py < y1; ++py)
    for (int px = x0; px < x1; ++px, ++pixels) {
      size_t i = (size_t(py) * a.width + px) * 4;
      for (int c = 0; c < 3; ++c)
        if (std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])) > tolerance) {
          // One channel is enough; the break keeps a pixel from being counted up to three times.
          ++differing;
          break;
        }
    }
  // A rectangle that covers no pixel gives 0, the same as no difference.
  return pixels ? double(differing) / double(pixels) : 0;
}

}  // namespace render_check
