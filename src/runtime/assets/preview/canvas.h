// A white image to draw plots on: dots, thick and dashed lines, and text in
// the tiny font. For the reports that write a PNG (the play-test's difficulty
// plot, the window benchmark's frame times).
#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include "runtime/assets/assets.h"
#include "runtime/assets/preview/tiny_font.h"

namespace eng::preview {

struct Canvas {
  Image image;

  Canvas() = default;
  Canvas(int width, int height) {
    image.width = width;
    image.height = height;
    image.rgba.assign(size_t(width) * size_t(height) * 4, 255);
  }
  void Dot(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
    uint8_t* p = &image.rgba[(size_t(y) * image.width + x) * 4];
    p[0] = uint8_t(c.r * 255), p[1] = uint8_t(c.g * 255), p[2] = uint8_t(c.b * 255), p[3] = 255;
  }
  void Block(int x, int y, int size, Rgba c) {
    for (int dy = -size / 2; dy <= size / 2; ++dy)
      for (int dx = -size / 2; dx <= size / 2; ++dx) Dot(x + dx, y + dy, c);
  }
  // Dashed when `dash` > 0 (pixels on, then as many off).
  void Line(float x0, float y0, float x1, float y1, int width, Rgba c, int dash = 0) {
    const int steps = std::max(1, int(std::hypot(x1 - x0, y1 - y0)));
    for (int i = 0; i <= steps; ++i) {
      if (dash > 0 && (i / dash) % 2) continue;
      const float t = float(i) / steps;
      Block(int(std::lround(x0 + (x1 - x0) * t)), int(std::lround(y0 + (y1 - y0) * t)), width, c);
    }
  }
  void Text(int x, int y, const std::string& s, int scale, Rgba c) {
    DrawText(image, x, y, s, scale, c);
  }
};

}  // namespace eng::preview
