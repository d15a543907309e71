/*
 * Prepares pixels on the CPU and uploads them as RGBA textures. Upload premultiplies a copy and
 * passes it to UploadPremultiplied, which either uploads a single level or builds the whole chain
 * of smaller ones for UploadLevels. The GL name is created at the first upload and reused by later
 * ones until Release.
 */
#include "runtime/desktop/gl_texture.h"

#include <algorithm>
#include <vector>

namespace eng::desktop {

GlTexture& GlTexture::operator=(GlTexture&& other) noexcept {
  if (this != &other) {
    // Frees the texture held so far; the move constructor arrives here with id 0, so nothing is
    // deleted then.
    Release();
    id_ = other.id_;
    width_ = other.width_;
    height_ = other.height_;
    // Cleared so that the other object's destructor does not delete the texture taken over.
    other.id_ = 0;
    other.width_ = other.height_ = 0;
  }
  return *this;
}

void Premultiply(uint8_t* rgba, size_t pixelCount) {
  for (size_t i = 0; i < pixelCount; ++i, rgba += 4) {
    const unsigned a = rgba[3];
    if (a == 255) continue;
    // Adding 127 rounds to the nearest value: 200 at alpha 128 is (25600 + 127) / 255 = 100.
    rgba[0] = uint8_t((rgba[0] * a + 127) / 255);
    rgba[1] = uint8_t((rgba[1] * a + 127) / 255);
    rgba[2] = uint8_t((rgba[2] * a + 127) / 255);
  }
}

std::vector<uint8_t> MipmapLevel(const uint8_t* rgba, int width, int height) {
  const int w = std::max(1, width / 2), h = std::max(1, height / 2);
  std::vector<uint8_t> below(size_t(w) * size_t(h) * 4);
  for (int y = 0; y < h; ++y) {
    // The clamps matter only for a side of 1, where both samples come from the same row or column:
    // a 4 x 1 image averages its single row with itself.
    const uint8_t* row0 = rgba + size_t(std::min(2 * y, height - 1)) * size_t(width) * 4;
    const uint8_t* row1 = rgba + size_t(std::min(2 * y + 1, height - 1)) * size_t(width) * 4;
    uint8_t* out = &below[size_t(y) * size_t(w) * 4];
    for (int x = 0; x < w; ++x) {
      const size_t x0 = size_t(std::min(2 * x, width - 1)) * 4;
      const size_t x1 = size_t(std::min(2 * x + 1, width - 1)) * 4;
      for (int c = 0; c < 4; ++c)
        out[x * 4 + c] =
            uint8_t((row0[x0 + c] + row0[x1 + c] + row1[x0 + c] + row1[x1 + c] + 2) / 4);
    }
  }
  return below;
}

void GlTexture::Upload(const Image& image, Wrap wrap, bool mipmaps) {
  // A copy, because premultiplying works in place and the caller's image must stay straight-alpha.
  std::vector<uint8_t> pixels = image.rgba;
  if (image.width <= 0 || image.height <= 0 ||
      pixels.size() < size_t(image.width) * size_t(image.height) * 4) {
    // A broken image shows as a white square rather than reading out of bounds.
    const uint8_t white[4] = {255, 255, 255, 255};
    UploadPremultiplied(white, 1, 1, wrap, false);
    return;
  }
  Premultiply(pixels.data(), size_t(image.width) * size_t(image.height));
  UploadPremultiplied(pixels.data(), image.width, image.height, wrap, mipmaps);
}

namespace {

// Applies to the texture that is bound. The mipmap filter needs every level down to 1 x 1; with
// any missing, GL treats the texture as incomplete.
void SetParameters(GlTexture::Wrap wrap, bool mipmaps) {
  const GLint w = wrap == GlTexture::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, w);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, w);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
}

}  // namespace

// The smaller levels are made on the CPU: a software rasterizer makes them
// with a blit that it compiles afresh for each new mix of texture sizes,
// which stalled the first frame of every menu by a few hundred
// milliseconds; pictures are small and made once, so a GPU loses nothing.
void GlTexture::UploadPremultiplied(const uint8_t* rgba, int width, int height, Wrap wrap,
                                    bool mipmaps) {
  if (!mipmaps) {
    if (!id_) glGenTextures(1, &id_);
    width_ = width;
    height_ = height;
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Plain linear filtering reads only level 0, so smaller levels left from an earlier upload
    // under this name do no harm.
    SetParameters(wrap, false);
    return;
  }
  std::vector<std::vector<uint8_t>> levels;
  levels.emplace_back(rgba, rgba + size_t(width) * size_t(height) * 4);
  // Each level is made from the one before it, until both sides are 1: 5 x 3 gives 2 x 1, then 1 x
  // 1, three levels in all.
  for (int w = width, h = height; w > 1 || h > 1; w = std::max(1, w / 2), h = std::max(1, h / 2))
    levels.push_back(MipmapLevel(levels.back().data(), w, h));
  UploadLevels(levels, width, height, wrap);
}

void GlTexture::UploadLevels(const std::vector<std::vector<uint8_t>>& levels, int width, int height,
                             Wrap wrap) {
  if (!id_) glGenTextures(1, &id_);
  width_ = width;
  height_ = height;
  glBindTexture(GL_TEXTURE_2D, id_);
  // Rows are tightly packed, whatever alignment was set before.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  int w = width, h = height;
  for (size_t level = 0; level < levels.size(); ++level) {
    glTexImage2D(GL_TEXTURE_2D, GLint(level), GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 levels[level].data());
    // Halves exactly as MipmapLevel does; other sizes would not match the level's data.
    w = std::max(1, w / 2);
    h = std::max(1, h / 2);
  }
  SetParameters(wrap, levels.size() > 1);
}

void GlTexture::Release() {
  if (id_) glDeleteTextures(1, &id_);
  // Back to the empty state, so releasing twice is harmless and a later upload creates a new name.
  id_ = 0;
  width_ = height_ = 0;
}

}  // namespace eng::desktop
