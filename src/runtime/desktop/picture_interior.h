// The inside of a rasterized picture that can be drawn without its texture:
// a panel's flat or vertically graded fill, a frame's clear middle. On a
// software rasterizer a texture lookup is most of a blended pixel's cost,
// so the overlay draws such an inside as a quad of vertex colours (or not at
// all when it is clear) and only the rim from the texture.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>

namespace eng::desktop {

struct PictureInterior {
  // In texel units of the texture (0..width, 0..height, y down): inside
  // these bounds bilinear filtering reads only texels of the flat part, so
  // the texture would give there exactly the colours below.
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // Premultiplied colours at the top and bottom bound; in between they
  // change linearly, as the rows do.
  glm::vec4 top{0}, bottom{0};
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  bool Clear() const { return top.a <= 0 && bottom.a <= 0 && top == bottom; }
};

// Finds the inside of premultiplied `rgba` (`width` x `height`, rows top
// first) around its centre: rows each of one colour over a common span,
// the colour changing smoothly and linearly from row to row. Empty when
// there is none, or when it is too small to be worth a quad of its own.
PictureInterior FindInterior(const uint8_t* rgba, int width, int height);

}  // namespace eng::desktop
