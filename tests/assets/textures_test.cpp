/*
 * Makes every texture that TextureNames lists and checks that it is opaque, comes out the same
 * twice and tiles without a visible seam. Diff gives the colour step between two pixels, and steps
 * across the wrap are compared with steps in the middle of the picture.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/assets/textures.h"

namespace eng {
namespace {

double Diff(const Image& img, int x0, int y0, int x1, int y1) {
  const uint8_t* a = &img.rgba[(size_t(y0) * size_t(img.width) + size_t(x0)) * 4];
  const uint8_t* b = &img.rgba[(size_t(y1) * size_t(img.width) + size_t(x1)) * 4];
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

class EveryTexture : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryTexture, IsOpaqueRepeatableAndTilesWithoutSeams) {
  const int n = 128;
  Image img = MakeTexture(GetParam(), n);
  ASSERT_EQ(img.width, n);
  ASSERT_EQ(img.height, n);
  ASSERT_EQ(img.rgba.size(), size_t(n) * n * 4);
  for (size_t i = 3; i < img.rgba.size(); i += 4) ASSERT_EQ(img.rgba[i], 255);
  EXPECT_EQ(MakeTexture(GetParam(), n).rgba, img.rgba);
  // Across the wrap the step between neighbours is like any step inside.
  double inside = 0, wrapX = 0, wrapY = 0;
  for (int i = 0; i < n; ++i) {
    inside += Diff(img, n / 2, i, n / 2 + 1, i) + Diff(img, i, n / 2, i, n / 2 + 1);
    wrapX += Diff(img, n - 1, i, 0, i);
    wrapY += Diff(img, i, n - 1, i, 0);
  }
  // The sum holds a horizontal and a vertical step for each i, so half of it compares with one
  // seam.
  inside /= 2;
  // The extra 3 per pixel, 384 in all, keeps a nearly flat texture from failing over tiny steps.
  EXPECT_LT(wrapX, inside * 2.5 + n * 3) << "left/right seam";
  EXPECT_LT(wrapY, inside * 2.5 + n * 3) << "top/bottom seam";
}

INSTANTIATE_TEST_SUITE_P(Textures, EveryTexture, ::testing::ValuesIn(TextureNames()));

TEST(Textures, NamesGiveDifferentSurfacesAndUnknownStillDraws) {
  Image grass = MakeTexture("grass", 32), brick = MakeTexture("brick", 32);
  EXPECT_NE(grass.rgba, brick.rgba);
  Image unknown = MakeTexture("lava", 32);
  EXPECT_EQ(unknown.width, 32);
  EXPECT_EQ(unknown.rgba.size(), 32u * 32u * 4u);
}

}  // namespace
}  // namespace eng
