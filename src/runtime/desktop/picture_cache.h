// Rasterized pictures on the GPU. A picture is rasterized at about the size
// it covers on screen, in steps of a quarter octave, so a resized window
// gets a sharp picture again without re-rasterizing on every frame of a
// drag. Entries not drawn for a while are dropped.
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "runtime/desktop/gl_texture.h"
#include "runtime/desktop/picture_interior.h"

namespace eng::desktop {

// A rasterized picture and the part of it that can be drawn without it.
struct PictureTexture {
  GlTexture texture;
  PictureInterior interior;
};

class PictureCache {
 public:
  // The texture for `picture` covering about `pixelWidth` x `pixelHeight`.
  const PictureTexture& Get(const PictureDesc& picture, float pixelWidth, float pixelHeight);
  // The same texture made ahead of its first Get, a slice at a time: works
  // on it until `deadline` (at least one slice per call) and keeps it
  // cached. True once it is ready. One picture is made at a time: while
  // another is under way this one waits (false).
  bool Prepare(const PictureDesc& picture, float pixelWidth, float pixelHeight,
               std::chrono::steady_clock::time_point deadline);
  void EndFrame();
  size_t Size() const { return entries_.size(); }
  // Pictures rasterized and uploaded since start (made ahead or at once).
  long Made() const { return made_; }

  // The size a picture is rasterized at for a given on-screen size: the next
  // quarter-octave step up, between 4 and 2048 pixels.
  static int Bucket(float pixels);

 private:
  using Key = std::tuple<const PictureDesc*, int, int>;
  struct Entry {
    PictureTexture made;
    uint64_t fingerprint = 0;
    long lastUsed = 0;
  };
  // A picture being made ahead: its rows in bands, then premultiplied, then
  // the upload (as Get makes it: no mipmap levels).
  struct Job {
    Key key;
    uint64_t fingerprint = 0;
    int rowsDone = 0;
    bool premultiplied = false;
    std::vector<std::vector<uint8_t>> levels;
  };
  // One slice of the job's work; true when the texture is in the cache.
  bool Work(Job& job);

  std::map<Key, Entry> entries_;
  std::optional<Job> job_;
  long frame_ = 0;
  long made_ = 0;
};

// A digest of everything that changes a picture's pixels, so a description
// edited in place (or a new one at a freed address) is rasterized afresh.
uint64_t PictureFingerprint(const PictureDesc& picture);

}  // namespace eng::desktop
