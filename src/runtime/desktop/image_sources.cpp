/*
 * Two separate compile-time switches decide where images come from: TextureImage and PictureImage
 * each forward to the asset library when its header was found, and otherwise to the checker or the
 * simple painter here. Both fallbacks are compiled in every build, hence their maybe_unused marks.
 * The fallbacks fill four bytes a pixel, row y = 0 first, with colour not multiplied by alpha.
 */
#include "runtime/desktop/image_sources.h"

#include <algorithm>
#include <cmath>

#if defined(SF_DESKTOP_WITH_ASSETS) && __has_include("runtime/assets/raster.h")
#include "runtime/assets/raster.h"
#define SF_HAVE_RASTER 1
#endif
#if defined(SF_DESKTOP_WITH_ASSETS) && __has_include("runtime/assets/textures.h")
#include "runtime/assets/textures.h"
#define SF_HAVE_TEXTURES 1
#endif

namespace eng::desktop {
namespace {

uint8_t Byte(float v) {
  return uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

[[maybe_unused]] Image CheckerTexture(const std::string& name, int size) {
  // Two shades of a colour picked from the name, so different materials
  // still look different.
  unsigned h = 2166136261u;
  // An FNV-1a hash, so a name gets the same colour on every run. Its three low bytes each give one
  // channel between 0.45 and 0.85, never near black or white.
  for (char c : name) h = (h ^ uint8_t(c)) * 16777619u;
  const float r = 0.45f + 0.4f * float(h & 255) / 255.f;
  const float g = 0.45f + 0.4f * float((h >> 8) & 255) / 255.f;
  const float b = 0.45f + 0.4f * float((h >> 16) & 255) / 255.f;
  Image img;
  // At least 8 pixels, or the cell size below would be 0 and divide by zero.
  img.width = img.height = std::max(8, size);
  img.rgba.resize(size_t(img.width) * img.height * 4);
  const int cell = img.width / 8;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      // At size 64 a cell is 8 pixels: pixel (8, 0) gives 1 + 0, odd, so bright; (8, 8) gives 2,
      // so dim.
      const float k = ((x / cell + y / cell) & 1) ? 1.f : 0.75f;
      uint8_t* p = &img.rgba[(size_t(y) * img.width + x) * 4];
      p[0] = Byte(r * k);
      p[1] = Byte(g * k);
      p[2] = Byte(b * k);
      p[3] = 255;
    }
  return img;
}

// Fill, gradient, rounded corners and border; no shapes.
[[maybe_unused]] Image PlainPicture(const PictureDesc& d, int width, int height) {
  Image img;
  img.width = width > 0 ? width : d.width;
  img.height = height > 0 ? height : d.height;
  img.rgba.assign(size_t(img.width) * img.height * 4, 0);
  const float shorter = float(std::min(img.width, img.height));
  // Both are fractions of the shorter side, so they keep their proportion at any output size.
  const float radius = d.cornerRadius * shorter, border = d.borderWidth * shorter;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const float px = float(x) + 0.5f, py = float(y) + 0.5f;
      // Distance inside the rounded rectangle (negative outside).
      const float qx = std::max(radius - px, px - (float(img.width) - radius));
      // Both q values are positive only within a corner's square, where the distance to the arc's
      // centre counts; elsewhere the nearest straight edge does.
      const float qy = std::max(radius - py, py - (float(img.height) - radius));
      float inside;
      if (qx > 0 && qy > 0)
        inside = radius - std::sqrt(qx * qx + qy * qy);
      else
        inside = std::min({px, py, float(img.width) - px, float(img.height) - py});
      // A one-pixel ramp centred on the outline. Pixels along a straight edge have their centre
      // 0.5 inside and get full cover, so only the round corners are softened.
      const float cover = std::clamp(inside + 0.5f, 0.f, 1.f);
      if (cover <= 0) continue;
      const float t = float(y) / float(std::max(1, img.height - 1));
      Rgba c = d.fill;
      // A fully transparent end colour means no gradient.
      if (d.gradientTo.a > 0) {
        c.r += (d.gradientTo.r - c.r) * t;
        c.g += (d.gradientTo.g - c.g) * t;
        c.b += (d.gradientTo.b - c.b) * t;
        c.a += (d.gradientTo.a - c.a) * t;
      }
      if (border > 0 && inside < border) c = d.border;
      uint8_t* p = &img.rgba[(size_t(y) * img.width + x) * 4];
      p[0] = Byte(c.r);
      p[1] = Byte(c.g);
      p[2] = Byte(c.b);
      p[3] = Byte(c.a * cover);
    }
  return img;
}

}  // namespace

Image TextureImage(const std::string& name, int size) {
#ifdef SF_HAVE_TEXTURES
  return MakeTexture(name, size);
#else
  return CheckerTexture(name, size);
#endif
}

Image PictureImage(const PictureDesc& picture, int width, int height) {
#ifdef SF_HAVE_RASTER
  return RasterizePicture(picture, width, height);
#else
  return PlainPicture(picture, width, height);
#endif
}

}  // namespace eng::desktop
