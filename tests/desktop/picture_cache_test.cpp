#include "runtime/desktop/picture_cache.h"

#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <vector>

#include "offscreen_window.h"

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

// Made ahead, a large picture takes many small slices, and one picture is
// made at a time: a second waits, untouched, until the first is done.
TEST(PicturePrepare, LargePictureTakesSlicesAndOthersWaitTheirTurn) {
  auto window = OpenOffscreenWindow(64, 64);
  if (!window->Ok()) GTEST_SKIP() << "no OpenGL ES context here: " << window->Error();
  PictureDesc big, small;
  big.fill = small.fill = {1, 1, 1, 1};
  const auto past = std::chrono::steady_clock::time_point{};  // one slice per call
  PictureCache cache;
  int calls = 1;
  ASSERT_FALSE(cache.Prepare(big, 1000, 600, past));
  EXPECT_FALSE(cache.Prepare(small, 20, 20, past));  // waits for the big one
  while (!cache.Prepare(big, 1000, 600, past)) ++calls;
  EXPECT_GT(calls, 20);
  EXPECT_EQ(cache.Size(), 1u);
  EXPECT_TRUE(cache.Prepare(big, 1000, 600, past));  // ready: nothing more to do
  const GlTexture& texture = cache.Get(big, 1000, 600).texture;
  EXPECT_EQ(texture.Width(), PictureCache::Bucket(1000));
  EXPECT_EQ(cache.Size(), 1u);
  while (!cache.Prepare(small, 20, 20, past)) {
  }
  EXPECT_EQ(cache.Size(), 2u);
}

// A texture's pixels, read back through a framebuffer.
std::vector<uint8_t> Pixels(const GlTexture& texture) {
  GLuint fbo = 0;
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.Id(), 0);
  std::vector<uint8_t> out(size_t(texture.Width()) * size_t(texture.Height()) * 4);
  glReadPixels(0, 0, texture.Width(), texture.Height(), GL_RGBA, GL_UNSIGNED_BYTE, out.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &fbo);
  return out;
}

TEST(PicturePrepare, MadeAheadEqualsMadeAtOnce) {
  auto window = OpenOffscreenWindow(64, 64);
  if (!window->Ok()) GTEST_SKIP() << "no OpenGL ES context here: " << window->Error();
  PictureDesc p;
  p.fill = {1, 0.5f, 0, 1};
  p.gradientTo = {0, 0.3f, 1, 0.6f};
  p.cornerRadius = 0.2f;
  PictureCache ahead, atOnce;
  while (!ahead.Prepare(p, 280, 160, {})) {
  }
  const std::vector<uint8_t> a = Pixels(ahead.Get(p, 280, 160).texture);
  const std::vector<uint8_t> b = Pixels(atOnce.Get(p, 280, 160).texture);
  ASSERT_FALSE(a.empty());
  EXPECT_TRUE(a == b);
}

}  // namespace
}  // namespace eng::desktop
