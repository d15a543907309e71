// A picture's flat inside is found where it really is flat, and drawn from
// its colours it gives the pixels its texture would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "offscreen_window.h"
#include "runtime/assets/catalogue.h"
#include "runtime/desktop/gl_renderer.h"
#include "runtime/desktop/gl_texture.h"
#include "runtime/desktop/image_sources.h"
#include "runtime/desktop/picture_interior.h"

namespace eng::desktop {
namespace {

PictureShape Rect(float x, float y, float w, float h, Rgba color) {
  PictureShape s;
  s.kind = PictureShape::Kind::Rect;
  s.points = {x, y, w, h};
  s.color = color;
  return s;
}

PictureDesc Panel() {
  PictureDesc p;
  p.fill = {0.08f, 0.1f, 0.12f, 0.9f};
  p.gradientTo = {0.05f, 0.07f, 0.08f, 0.9f};
  p.border = {0.8f, 0.64f, 0.3f, 1};
  p.borderWidth = 0.02f;
  p.cornerRadius = 0.06f;
  p.shapes = {Rect(0.05f, 0.05f, 0.9f, 0.12f, {0.8f, 0.64f, 0.3f, 0.25f})};
  return p;
}

// A see-through frame: four bars, nothing between them. The bars end on
// whole pixels at the sizes drawn below, where the plain quads a frame of
// bars is drawn as and its raster agree to the pixel.
PictureDesc Frame() {
  PictureDesc p;
  p.fill = {0, 0, 0, 0};
  const Rgba red{0.8f, 0, 0, 0.3f};
  p.shapes = {Rect(0, 0, 1, 0.125f, red), Rect(0, 0.875f, 1, 0.125f, red),
              Rect(0, 0, 0.0625f, 1, red), Rect(0.9375f, 0, 0.0625f, 1, red)};
  return p;
}

PictureDesc Crossed() {  // a line through the middle leaves no flat inside
  PictureDesc p = Frame();
  p.shapes.push_back(Rect(0, 0.49f, 1, 0.02f, {0, 0, 0, 1}));
  p.shapes.push_back(Rect(0.49f, 0, 0.02f, 1, {0, 0, 0, 1}));
  return p;
}

PictureInterior InteriorOf(const PictureDesc& p, int w, int h) {
  Image image = PictureImage(p, w, h);
  Premultiply(image.rgba.data(), size_t(w) * size_t(h));
  return FindInterior(image.rgba.data(), w, h);
}

TEST(PictureInterior, FoundWhereThePictureIsFlatAndNowhereElse) {
  const PictureInterior panel = InteriorOf(Panel(), 256, 128);
  ASSERT_FALSE(panel.Empty());
  // Below the header band, inside the border and clear of the corners.
  EXPECT_GE(panel.y0, 0.17f * 128);
  EXPECT_LE(panel.y1, 128 - 0.02f * 128);
  EXPECT_GE(panel.x0, 0.02f * 128);
  EXPECT_FALSE(panel.Clear());
  EXPECT_GT(panel.top.r, panel.bottom.r);  // graded from top to bottom
  EXPECT_NEAR(panel.top.a, 0.9f, 0.01f);

  const PictureInterior frame = InteriorOf(Frame(), 256, 160);
  ASSERT_FALSE(frame.Empty());
  EXPECT_TRUE(frame.Clear());
  EXPECT_NEAR(frame.x0, 0.0625f * 256, 1.5f);
  EXPECT_NEAR(frame.y1, 0.875f * 160, 1.5f);

  EXPECT_TRUE(InteriorOf(Crossed(), 256, 256).Empty());
  EXPECT_TRUE(InteriorOf(Panel(), 12, 12).Empty());  // too small to be worth it
  EXPECT_TRUE(FindInterior(nullptr, 64, 64).Empty());
}

// The briefing panel is a gentle dark gradient, whose rows stray from the
// straight line between its first and last by up to one and a half steps
// of rounding: it must still be found flat, or the panel's whole inside is
// looked up from its texture over the 3D view for as long as it shows.
TEST(PictureInterior, FoundInTheShippedBriefingPanel) {
  AssetCatalogue cat;
  cat.LoadFiles({SF_ASSETS_DIR "/mission.json"});
  const PictureDesc* panel = cat.Picture("briefing_panel");
  ASSERT_NE(panel, nullptr);
  for (const auto& [w, h] : {std::pair{900, 560}, {1024, 609}}) {
    const PictureInterior in = InteriorOf(*panel, w, h);
    ASSERT_FALSE(in.Empty()) << w << "x" << h;
    EXPECT_GT((in.x1 - in.x0) * (in.y1 - in.y0), 0.8f * float(w) * float(h)) << w << "x" << h;
  }
}

// Drawn one texel to one pixel over a coloured window, the picture must
// come out as its texture blended over that colour, inside and rim alike:
// exactly where the inside is flat or clear, within the rows' own rounding
// (a step of 8 bits either way, and the blend's) where it is graded.
TEST(PictureInterior, DrawnFromItsColoursTheInsideLooksAsTheTextureDoes) {
  constexpr int kW = 320, kH = 200;
  auto window = OpenOffscreenWindow(kW, kH);
  if (!window->Ok()) GTEST_SKIP() << "no OpenGL ES context here: " << window->Error();
  GlRenderer renderer;
  ASSERT_TRUE(renderer.Ok()) << renderer.Error();
  const Rgba clear{0.2f, 0.5f, 0.3f, 1};
  for (const PictureDesc& picture : {Panel(), Frame()}) {
    constexpr int w = 256, h = 128, x0 = 24, y0 = 40;
    RenderFrame frame;
    frame.width = kW, frame.height = kH;
    frame.camera.clear = clear;
    Draw2D item;
    item.picture = &picture;
    item.x = x0, item.y = y0, item.w = w, item.h = h;
    frame.overlay.push_back(item);
    renderer.Render(frame);
    const Image shown = renderer.ReadPixels();
    Image texture = PictureImage(picture, w, h);
    Premultiply(texture.rgba.data(), size_t(w) * size_t(h));
    int worst = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const uint8_t* t = &texture.rgba[(size_t(y) * w + x) * 4];
        const uint8_t* s = &shown.rgba[(size_t(y + y0) * kW + x + x0) * 4];
        const float back[3] = {clear.r, clear.g, clear.b};
        for (int c = 0; c < 3; ++c) {
          const float want = float(t[c]) + back[c] * 255.f * (1 - float(t[3]) / 255.f);
          worst = std::max(worst, std::abs(int(s[c]) - int(want + 0.5f)));
        }
      }
    EXPECT_LE(worst, picture.gradientTo.a > 0 ? 2 : 1);
  }
}

}  // namespace
}  // namespace eng::desktop
