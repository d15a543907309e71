#include "runtime/desktop/gl_texture.h"

#include <algorithm>
#include <vector>

namespace eng::desktop {

GlTexture& GlTexture::operator=(GlTexture&& other) noexcept {
  if (this != &other) {
    Release();
    id_ = other.id_;
    width_ = other.width_;
    height_ = other.height_;
    other.id_ = 0;
    other.width_ = other.height_ = 0;
  }
  return *this;
}

void Premultiply(uint8_t* rgba, size_t pixelCount) {
  for (size_t i = 0; i < pixelCount; ++i, rgba += 4) {
    const unsigned a = rgba[3];
    if (a == 255) continue;
    rgba[0] = uint8_t((rgba[0] * a + 127) / 255);
    rgba[1] = uint8_t((rgba[1] * a + 127) / 255);
    rgba[2] = uint8_t((rgba[2] * a + 127) / 255);
  }
}

namespace {

// The smaller levels, each the average of 2 x 2 texels of the one above
// (an odd last row or column is folded into the one before it), made on the
// CPU. A software rasterizer makes them with a blit that it compiles afresh
// for each new mix of texture sizes, which stalled the first frame of every
// menu by a few hundred milliseconds; pictures are small and made once, so
// a GPU loses nothing by it.
void UploadMipmaps(const uint8_t* rgba, int width, int height) {
  std::vector<uint8_t> above(rgba, rgba + size_t(width) * size_t(height) * 4), below;
  for (int level = 1; width > 1 || height > 1; ++level) {
    const int w = std::max(1, width / 2), h = std::max(1, height / 2);
    below.assign(size_t(w) * size_t(h) * 4, 0);
    for (int y = 0; y < h; ++y) {
      const int y0 = std::min(2 * y, height - 1);
      const int y1 = std::min(2 * y + 1, height - 1);
      for (int x = 0; x < w; ++x) {
        const int x0 = std::min(2 * x, width - 1);
        const int x1 = std::min(2 * x + 1, width - 1);
        for (int c = 0; c < 4; ++c) {
          auto at = [&](int xx, int yy) { return int(above[(size_t(yy) * width + xx) * 4 + c]); };
          below[(size_t(y) * w + x) * 4 + c] =
              uint8_t((at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1) + 2) / 4);
        }
      }
    }
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, below.data());
    above.swap(below);
    width = w;
    height = h;
  }
}

}  // namespace

void GlTexture::Upload(const Image& image, Wrap wrap, bool mipmaps) {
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

void GlTexture::UploadPremultiplied(const uint8_t* rgba, int width, int height, Wrap wrap,
                                    bool mipmaps) {
  if (!id_) glGenTextures(1, &id_);
  width_ = width;
  height_ = height;
  glBindTexture(GL_TEXTURE_2D, id_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  const GLint w = wrap == Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, w);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, w);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  if (mipmaps) {
    UploadMipmaps(rgba, width, height);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  }
}

void GlTexture::Release() {
  if (id_) glDeleteTextures(1, &id_);
  id_ = 0;
  width_ = height_ = 0;
}

}  // namespace eng::desktop
