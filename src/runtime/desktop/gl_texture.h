// Textures uploaded from straight-alpha images. Colours are premultiplied by
// alpha on the way in so filtering never bleeds dark fringes around edges.
#pragma once

#include <GLES3/gl3.h>

#include <vector>

#include "runtime/assets/assets.h"

namespace eng::desktop {

class GlTexture {
 public:
  GlTexture() = default;
  ~GlTexture() { Release(); }
  GlTexture(GlTexture&& other) noexcept { *this = static_cast<GlTexture&&>(other); }
  GlTexture& operator=(GlTexture&& other) noexcept;
  GlTexture(const GlTexture&) = delete;
  GlTexture& operator=(const GlTexture&) = delete;

  enum class Wrap { Clamp, Repeat };
  // Uploads `image` (rows top to bottom: v = 0 is the top row). Mipmaps let
  // pictures and tiled floors shrink without shimmering.
  void Upload(const Image& image, Wrap wrap, bool mipmaps);
  // Pixels that already carry premultiplied colour (rendered text).
  void UploadPremultiplied(const uint8_t* rgba, int width, int height, Wrap wrap, bool mipmaps);
  // A premultiplied `width` x `height` base level and the smaller levels made
  // from it by MipmapLevel, down to 1 x 1 (or none of them).
  void UploadLevels(const std::vector<std::vector<uint8_t>>& levels, int width, int height,
                    Wrap wrap);
  void Release();

  GLuint Id() const { return id_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  GLuint id_ = 0;
  int width_ = 0, height_ = 0;
};

// Straight alpha to premultiplied, in place.
void Premultiply(uint8_t* rgba, size_t pixelCount);

// The mipmap level below a `width` x `height` one: each texel the average of
// 2 x 2 above it (an odd last row or column is folded into the one before),
// max(1, width / 2) x max(1, height / 2).
std::vector<uint8_t> MipmapLevel(const uint8_t* rgba, int width, int height);

}  // namespace eng::desktop
