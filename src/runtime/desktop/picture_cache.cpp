/*
 * Keeps one GPU texture per picture description and bucketed size, and rebuilds it when the
 * description's fingerprint changes. Get fills a missing or outdated entry within the call, while
 * Prepare pushes a single pending job through Work slice by slice until Work stores the finished
 * texture in the same map. Both stamp the entry with the current frame number. EndFrame advances
 * that number and erases entries whose stamp has grown too old.
 */
#include "runtime/desktop/picture_cache.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "runtime/desktop/image_sources.h"
#include "runtime/desktop/made_log.h"

#if defined(SF_DESKTOP_WITH_ASSETS) && __has_include("runtime/assets/raster.h")
#include "runtime/assets/raster.h"
#define SF_HAVE_RASTER 1
#endif

namespace eng::desktop {
namespace {

// Counted in EndFrame calls: an entry survives 240 of them after its last use and goes on the
// 241st.
constexpr long kKeepFrames = 240;
// Pixels rasterized in one slice of a picture made ahead: about a
// millisecond on a slow phone core.
constexpr size_t kSlicePixels = 8192;

struct Hasher {
  uint64_t h = 1469598103934665603ull;
  void Bytes(const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  // Hashes the bit pattern, so 0 and -0 differ; that costs at most one needless rebuild.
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
  // Written as a negation so that NaN also ends up at 4.
  if (!(pixels > 4)) return 4;
  // 2^(k/4) steps: at most 19% larger than needed.
  const float k = std::ceil(std::log2(pixels) * 4.f - 1e-3f);
  // 100 pixels: log2 times 4 is 26.58, rounded up to 27, and 2^6.75 = 107.6 gives 108. The small
  // subtraction above keeps an exact step such as 128 from rounding up to the next one, 153. Pass
  // only raw sizes: 108 put in again gives 128.
  return std::clamp(int(std::ceil(std::exp2(k / 4.f))), 4, 2048);
}

const PictureTexture& PictureCache::Get(const PictureDesc& picture, float pixelWidth,
                                        float pixelHeight) {
  const int w = Bucket(pixelWidth), h = Bucket(pixelHeight);
  const Key key{&picture, w, h};
  // Creates an empty entry on first use, which the texture id test below then fills. Map
  // references stay valid across insertions, so the returned one holds until EndFrame erases the
  // entry.
  Entry& e = entries_[key];
  const uint64_t fingerprint = PictureFingerprint(picture);
  if (!e.made.texture.Id() || e.fingerprint != fingerprint) {
    if (job_ && job_->key == key) job_.reset();  // needed now: made at once
    // No mipmaps: a picture is drawn at most a bucket's step (19 %) smaller
    // than it was rasterized, which plain bilinear filtering covers, and a
    // software rasterizer pays for the level blend on every pixel.
    Image image = PictureImage(picture, w, h);
    e.made.interior = {};
    if (image.width > 0 && image.height > 0 &&
        image.rgba.size() >= size_t(image.width) * size_t(image.height) * 4) {
      // Must precede both the upload and FindInterior, which expect premultiplied colours.
      Premultiply(image.rgba.data(), size_t(image.width) * size_t(image.height));
      e.made.texture.UploadPremultiplied(image.rgba.data(), image.width, image.height,
                                         GlTexture::Wrap::Clamp, false);
      e.made.interior = FindInterior(image.rgba.data(), image.width, image.height);
    } else {
      e.made.texture.Upload(image, GlTexture::Wrap::Clamp, false);  // shows as a white square
    }
    e.fingerprint = fingerprint;
    ++made_;
    NoteMade("picture", picture.name + "@" + std::to_string(w) + "x" + std::to_string(h));
  }
  e.lastUsed = frame_;
  return e.made;
}

bool PictureCache::Prepare(const PictureDesc& picture, float pixelWidth, float pixelHeight,
                           std::chrono::steady_clock::time_point deadline) {
  const Key key{&picture, Bucket(pixelWidth), Bucket(pixelHeight)};
  const uint64_t fingerprint = PictureFingerprint(picture);
  // Looks up with find, so a picture still in the making leaves no empty entry behind.
  if (auto it = entries_.find(key); it != entries_.end() && it->second.made.texture.Id() &&
                                    it->second.fingerprint == fingerprint) {
    it->second.lastUsed = frame_;
    return true;
  }
  if (job_ && job_->key != key) return false;
  // A description edited midway starts again from row 0, so bands of two versions never mix.
  if (!job_ || job_->fingerprint != fingerprint) job_ = Job{key, fingerprint};
  do {
    if (Work(*job_)) {
      job_.reset();
      return true;
    }
  } while (std::chrono::steady_clock::now() < deadline);
  return false;
}

// Each call does one stage: a band of rows, the premultiplying, or the upload that completes the
// entry.
bool PictureCache::Work(Job& job) {
  const auto& [picture, w, h] = job.key;
  std::vector<std::vector<uint8_t>>& levels = job.levels;
  if (levels.empty()) levels.emplace_back(size_t(w) * size_t(h) * 4);
  if (job.rowsDone < h) {
    // A 256 x 256 picture gets 32 rows per slice, so 8 bands and two further calls finish it.
    const int rows = int(std::max<size_t>(1, kSlicePixels / size_t(w)));
    const int end = std::min(h, job.rowsDone + rows);
#ifdef SF_HAVE_RASTER
    RasterizePictureRows(*picture, w, h, job.rowsDone, end,
                         &levels[0][size_t(job.rowsDone) * size_t(w) * 4]);
    job.rowsDone = end;
#else
    levels[0] = PictureImage(*picture, w, h).rgba;  // the plain stand-in is quick
    job.rowsDone = h;
#endif
    return false;
  }
  if (!job.premultiplied) {
    Premultiply(levels[0].data(), size_t(w) * size_t(h));
    // Multiplying by alpha twice would darken translucent texels, hence the flag.
    job.premultiplied = true;
    return false;
  }
  Entry& e = entries_[job.key];
  e.made.texture.UploadLevels(levels, w, h, GlTexture::Wrap::Clamp);
  e.made.interior = FindInterior(levels[0].data(), w, h);
  // The fingerprint taken when the job began; Prepare has just checked that it still matches.
  e.fingerprint = job.fingerprint;
  e.lastUsed = frame_;
  ++made_;
  NoteMade("picture-ahead", picture->name + "@" + std::to_string(w) + "x" + std::to_string(h));
  return true;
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
