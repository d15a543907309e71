#include "runtime/desktop/gl_texture.h"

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
    glGenerateMipmap(GL_TEXTURE_2D);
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
