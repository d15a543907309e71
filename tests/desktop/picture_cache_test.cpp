#include "runtime/desktop/picture_cache.h"

#include <gtest/gtest.h>

namespace eng::desktop {
namespace {

// A picture is re-rasterized whenever its bucket changes, so buckets must
// never be smaller than the screen size (blur) nor much larger (memory).
TEST(PictureBucket, CoversTheSizeWithinAQuarterOctave) {
  for (float px : {5.f, 17.f, 64.f, 100.f, 127.5f, 128.f, 300.f, 799.f, 1280.f, 2000.f}) {
    const int b = PictureCache::Bucket(px);
    EXPECT_GE(float(b), px) << px;
    EXPECT_LE(float(b), px * 1.19f + 1) << px;
  }
  EXPECT_EQ(PictureCache::Bucket(128), 128);
  EXPECT_EQ(PictureCache::Bucket(0), 4);
  EXPECT_EQ(PictureCache::Bucket(-3), 4);
  EXPECT_EQ(PictureCache::Bucket(100000), 2048);
}

TEST(PictureFingerprint, ChangesWithWhatChangesThePixelsOnly) {
  PictureDesc p;
  p.shapes.push_back({PictureShape::Kind::Circle, {0.5f, 0.5f}, {1, 0, 0, 1}, 0.3f});
  const uint64_t base = PictureFingerprint(p);
  PictureDesc label = p;
  label.label = "PLAY";  // drawn live, not part of the texture
  EXPECT_EQ(PictureFingerprint(label), base);
  PictureDesc recoloured = p;
  recoloured.shapes[0].color.g = 0.5f;
  EXPECT_NE(PictureFingerprint(recoloured), base);
  PictureDesc moved = p;
  moved.shapes[0].points[0] = 0.4f;
  EXPECT_NE(PictureFingerprint(moved), base);
}

}  // namespace
}  // namespace eng::desktop
