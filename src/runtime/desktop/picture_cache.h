// Rasterized pictures on the GPU. A picture is rasterized at about the size
// it covers on screen, in steps of a quarter octave, so a resized window
// gets a sharp picture again without re-rasterizing on every frame of a
// drag. Entries not drawn for a while are dropped.
#pragma once

#include <map>
#include <tuple>

#include "runtime/desktop/gl_texture.h"

namespace eng::desktop {

class PictureCache {
 public:
  // The texture for `picture` covering about `pixelWidth` x `pixelHeight`.
  const GlTexture& Get(const PictureDesc& picture, float pixelWidth, float pixelHeight);
  void EndFrame();
  size_t Size() const { return entries_.size(); }

  // The size a picture is rasterized at for a given on-screen size: the next
  // quarter-octave step up, between 4 and 2048 pixels.
  static int Bucket(float pixels);

 private:
  struct Entry {
    GlTexture texture;
    uint64_t fingerprint = 0;
    long lastUsed = 0;
  };
  std::map<std::tuple<const PictureDesc*, int, int>, Entry> entries_;
  long frame_ = 0;
};

// A digest of everything that changes a picture's pixels, so a description
// edited in place (or a new one at a freed address) is rasterized afresh.
uint64_t PictureFingerprint(const PictureDesc& picture);

}  // namespace eng::desktop
