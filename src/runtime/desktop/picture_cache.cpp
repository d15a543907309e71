#include "runtime/desktop/picture_cache.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "runtime/desktop/image_sources.h"

namespace eng::desktop {
namespace {

constexpr long kKeepFrames = 240;

struct Hasher {
  uint64_t h = 1469598103934665603ull;
  void Bytes(const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  void F(float v) { Bytes(&v, sizeof v); }
  void C(const Rgba& c) { F(c.r), F(c.g), F(c.b), F(c.a); }
};

}  // namespace

uint64_t PictureFingerprint(const PictureDesc& p) {
  Hasher h;
  h.Bytes(p.name.data(), p.name.size());
  h.Bytes(&p.width, sizeof p.width);
  h.Bytes(&p.height, sizeof p.height);
  h.C(p.fill), h.C(p.border), h.C(p.gradientTo);
  h.F(p.borderWidth), h.F(p.cornerRadius);
  for (const PictureShape& s : p.shapes) {
    h.Bytes(&s.kind, sizeof s.kind);
    for (float v : s.points) h.F(v);
    h.C(s.color);
    h.F(s.radius), h.F(s.thickness);
  }
  return h.h;
}

int PictureCache::Bucket(float pixels) {
  if (!(pixels > 4)) return 4;
  // 2^(k/4) steps: at most 19% larger than needed.
  const float k = std::ceil(std::log2(pixels) * 4.f - 1e-3f);
  return std::clamp(int(std::ceil(std::exp2(k / 4.f))), 4, 2048);
}

const GlTexture& PictureCache::Get(const PictureDesc& picture, float pixelWidth,
                                   float pixelHeight) {
  const int w = Bucket(pixelWidth), h = Bucket(pixelHeight);
  Entry& e = entries_[{&picture, w, h}];
  const uint64_t fingerprint = PictureFingerprint(picture);
  if (!e.texture.Id() || e.fingerprint != fingerprint) {
    // No mipmaps: a picture is drawn at most a bucket's step (19 %) smaller
    // than it was rasterized, which plain bilinear filtering covers, and a
    // software rasterizer pays for the level blend on every pixel.
    e.texture.Upload(PictureImage(picture, w, h), GlTexture::Wrap::Clamp, false);
    e.fingerprint = fingerprint;
  }
  e.lastUsed = frame_;
  return e.texture;
}

void PictureCache::EndFrame() {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames)
      it = entries_.erase(it);
    else
      ++it;
  }
}

}  // namespace eng::desktop
