#include <gtest/gtest.h>

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "offscreen_window.h"
#include "runtime/desktop/gl_renderer.h"
#include "runtime/desktop/scene_pass.h"

namespace eng::desktop {
namespace {

constexpr int kW = 320, kH = 200;

struct Pixel {
  int r, g, b;
};

Pixel At(const Image& img, int x, int y) {
  const uint8_t* p = &img.rgba[(size_t(y) * img.width + x) * 4];
  return {p[0], p[1], p[2]};
}

bool Near(Pixel p, Pixel q, int tolerance = 6) {
  return std::abs(p.r - q.r) <= tolerance && std::abs(p.g - q.g) <= tolerance &&
         std::abs(p.b - q.b) <= tolerance;
}

Draw2D Fill(float x, float y, float w, float h, Rgba color) {
  Draw2D d;
  d.kind = Draw2D::Kind::Fill;
  d.x = x, d.y = y, d.w = w, d.h = h;
  d.color = color;
  return d;
}

// The renderer's world looks down +z and the view flips z, as the runtime's
// cameras do.
glm::mat4 ViewFrom(glm::vec3 eye) {
  return glm::scale(glm::mat4(1.f), glm::vec3(1, 1, -1)) *
         glm::inverse(glm::translate(glm::mat4(1.f), eye));
}

class RendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = OpenOffscreenWindow(kW, kH);
    if (!window_->Ok()) GTEST_SKIP() << "no OpenGL ES context here: " << window_->Error();
    renderer_ = std::make_unique<GlRenderer>();
    ASSERT_TRUE(renderer_->Ok()) << renderer_->Error();
    frame_.width = kW;
    frame_.height = kH;
    frame_.camera.enabled = true;
    frame_.camera.clear = {0, 0, 0.5f, 1};
    frame_.camera.view = ViewFrom({0, 0, -5});
    frame_.camera.fogEnd = 0;
  }

  Image Draw() {
    renderer_->Render(frame_);
    return renderer_->ReadPixels();
  }

  void AddBox(glm::vec3 at, Rgba color, float size = 1) {
    DrawMesh m;
    m.mesh = MeshKind::Box;
    m.model = glm::translate(glm::mat4(1.f), at) * glm::scale(glm::mat4(1.f), glm::vec3(size));
    m.color = color;
    frame_.meshes.push_back(m);
  }

  // Straight down at the floor; one metre there is about 17.4 pixels.
  void LookDownFromTenMetres() {
    frame_.camera.view = glm::scale(glm::mat4(1.f), glm::vec3(1, 1, -1)) *
                         glm::inverse(glm::translate(glm::mat4(1.f), glm::vec3(0, 10, 0)) *
                                      glm::rotate(glm::mat4(1.f), glm::radians(90.f), {1, 0, 0}));
  }

  std::unique_ptr<DesktopWindow> window_;
  std::unique_ptr<GlRenderer> renderer_;
  RenderFrame frame_;
};

TEST_F(RendererTest, FillLandsWhereAskedOverALitBox) {
  AddBox({0, 0, 0}, {0.8f, 0.8f, 0.8f, 1});
  frame_.overlay.push_back(Fill(10, 20, 40, 30, {1, 0, 0, 1}));
  const Image img = Draw();
  ASSERT_EQ(img.width, kW);
  ASSERT_EQ(img.height, kH);
  // Inside the rectangle (rows counted from the top) and just outside it.
  EXPECT_TRUE(Near(At(img, 30, 35), {255, 0, 0})) << At(img, 30, 35).r;
  EXPECT_TRUE(Near(At(img, 30, 55), {0, 0, 128}));
  EXPECT_TRUE(Near(At(img, 55, 35), {0, 0, 128}));
  // The box faces the camera in the middle: lit grey, not the clear colour.
  const Pixel centre = At(img, kW / 2, kH / 2);
  EXPECT_GT(centre.r, 60);
  EXPECT_NEAR(centre.r, centre.g, 8);
}

TEST_F(RendererTest, FacesTurnedFromTheLightAreInShade) {
  AddBox({0, 0, 0}, {1, 1, 1, 1}, 2);
  frame_.light.ambient = {0.2f, 0.2f, 0.2f, 1};
  frame_.light.direction = {0, 0, 1};  // from behind the camera onto the near face
  const Pixel lit = At(Draw(), kW / 2, kH / 2);
  frame_.light.direction = {0, 0, -1};  // from behind the box: the near face is in shade
  const Pixel shaded = At(Draw(), kW / 2, kH / 2);
  EXPECT_GT(lit.r, 200);
  EXPECT_LT(shaded.r, 70);
}

TEST_F(RendererTest, FogFadesFarMeshesButNotNearOnes) {
  frame_.camera.fogColor = {0, 1, 0, 1};
  frame_.camera.fogStart = 10;
  frame_.camera.fogEnd = 20;
  // A floor plane much larger than the fog range, seen from just above: its
  // near part must stay clear even though its corners are far away.
  DrawMesh floor;
  floor.mesh = MeshKind::Plane;
  floor.model = glm::translate(glm::mat4(1.f), glm::vec3(0, -1, 0)) *
                glm::scale(glm::mat4(1.f), glm::vec3(400, 1, 400));
  floor.color = {1, 0, 0, 1};
  floor.emissive = 1;
  frame_.meshes.push_back(floor);
  AddBox({0, 2, 60}, {1, 0, 0, 1}, 10);
  const Image img = Draw();
  EXPECT_TRUE(Near(At(img, kW / 2, kH - 2), {255, 0, 0})) << "near floor fogged";
  EXPECT_TRUE(Near(At(img, kW / 2, kH / 2 - 5), {0, 255, 0})) << "far box not fogged";
}

TEST_F(RendererTest, SkyFillsWhatTheMeshesLeaveUncovered) {
  frame_.camera.sky = true;
  frame_.camera.skyTop = {0, 0, 1, 1};
  frame_.camera.skyHorizon = {1, 1, 0, 1};
  AddBox({0, 0, 0}, {1, 0, 0, 1});
  frame_.meshes.back().emissive = 1;
  const Image img = Draw();
  EXPECT_TRUE(Near(At(img, kW / 2, kH / 2), {255, 0, 0})) << "the box is in front of the sky";
  const Pixel top = At(img, 5, 2), horizon = At(img, 5, kH / 2);
  // Higher up the gradient turns towards the top colour (and is not the clear colour).
  EXPECT_GT(top.b, top.r) << "the top of the view is sky-top coloured";
  EXPECT_GT(top.r, 20);
  EXPECT_GT(horizon.r, 200);
  EXPECT_GT(horizon.g, 200);
}

TEST_F(RendererTest, TransformRotatesAFillAboutItsPivot) {
  frame_.camera.enabled = false;
  frame_.camera.clear = {0, 0, 0, 1};
  // A 60 x 10 bar centred on (160, 100), turned a quarter turn about its centre.
  const glm::mat3 toPivot(1, 0, 0, 0, 1, 0, -160, -100, 1);
  const glm::mat3 back(1, 0, 0, 0, 1, 0, 160, 100, 1);
  const glm::mat3 quarter(0, 1, 0, -1, 0, 0, 0, 0, 1);
  Draw2D bar = Fill(130, 95, 60, 10, {1, 1, 1, 1});
  bar.transform = back * quarter * toPivot;
  frame_.overlay.push_back(bar);
  const Image img = Draw();
  EXPECT_GT(At(img, 160, 75).r, 200) << "the bar should now stand upright";
  EXPECT_LT(At(img, 135, 100).r, 50) << "the bar should no longer lie flat";
}

TEST_F(RendererTest, OpacityBlendsOverWhatIsBelow) {
  frame_.camera.enabled = false;
  frame_.camera.clear = {0, 0, 0, 1};
  frame_.overlay.push_back(Fill(0, 0, 100, 100, {1, 1, 1, 0.5f}));
  EXPECT_NEAR(At(Draw(), 50, 50).r, 128, 4);
}

TEST_F(RendererTest, PictureIsTintedAndItsLabelDrawn) {
  frame_.camera.enabled = false;
  frame_.camera.clear = {0, 0, 0, 1};
  PictureDesc picture;
  picture.fill = {1, 1, 1, 1};
  picture.label = "OK";
  picture.labelColor = {0, 0, 0, 1};
  picture.labelSize = 0.8f;
  Draw2D item;
  item.kind = Draw2D::Kind::Picture;
  item.picture = &picture;
  item.x = 40, item.y = 40, item.w = 200, item.h = 100;
  item.color = {0, 1, 0, 1};  // tint: white becomes green
  frame_.overlay.push_back(item);
  const Image img = Draw();
  EXPECT_TRUE(Near(At(img, 45, 45), {0, 255, 0}));
  // The dark label covers part of the middle of the picture.
  int dark = 0;
  for (int y = 60; y < 120; ++y)
    for (int x = 100; x < 180; ++x) dark += At(img, x, y).g < 100;
  EXPECT_GT(dark, 200);
}

// A frame of flat bars round the screen (the damage flash) is drawn as plain
// quads: the bars and their overlapping corners blend as the raster would,
// with the tint, and the middle is left as it was.
TEST_F(RendererTest, PictureOfFlatBarsPaintsOnlyItsBars) {
  frame_.camera.enabled = false;
  frame_.camera.clear = {0, 0, 0, 1};
  PictureDesc picture;
  for (const std::vector<float>& bar : {std::vector<float>{0, 0, 1, 0.1f},
                                        {0, 0.9f, 1, 0.1f},
                                        {0, 0, 0.1f, 1},
                                        {0.9f, 0, 0.1f, 1}}) {
    PictureShape s;
    s.points = bar;
    s.color = {1, 1, 1, 0.5f};
    picture.shapes.push_back(s);
  }
  Draw2D item;
  item.kind = Draw2D::Kind::Picture;
  item.picture = &picture;
  item.w = kW, item.h = kH;
  item.color = {1, 0, 0, 1};  // tint: white becomes red
  frame_.overlay.push_back(item);
  const Image img = Draw();
  EXPECT_TRUE(Near(At(img, kW / 2, 5), {128, 0, 0})) << "a bar";
  EXPECT_TRUE(Near(At(img, 5, 5), {191, 0, 0})) << "two bars over each other";
  EXPECT_TRUE(Near(At(img, kW / 2, kH / 2), {0, 0, 0}, 0)) << "the middle";
  EXPECT_TRUE(Near(At(img, 5, kH / 2), {128, 0, 0})) << "a side bar";
}

TEST_F(RendererTest, TextIsDrawnAlignedInsideItsRectangle) {
  frame_.camera.enabled = false;
  frame_.camera.clear = {0, 0, 0, 1};
  Draw2D text;
  text.kind = Draw2D::Kind::Text;
  text.text = "WWWW";
  text.fontSize = 30;
  text.x = 0, text.y = 0, text.w = kW, text.h = kH;
  text.align = 8;  // bottom right
  frame_.overlay.push_back(text);
  const Image img = Draw();
  int litRight = 0, litLeft = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const bool lit = At(img, x, y).r > 128;
      (x > kW / 2 && y > kH / 2 ? litRight : litLeft) += lit;
    }
  EXPECT_GT(litRight, 100);
  EXPECT_EQ(litLeft, 0);
}

// Texts are drawn only where their glyphs are (the kill counter is pushed
// right by twenty spaces): the glyphs must land on the very pixels the whole
// text's layout puts them, at any alignment, and spaces alone draw nothing.
TEST_F(RendererTest, PaddedTextDrawsItsGlyphsWhereTheWholeTextPutsThem) {
  frame_.camera.enabled = false;
  frame_.camera.clear = {0, 0, 0, 1};
  struct Case {
    const char *padded, *plain;
    int align;
  };
  const Case cases[] = {{"        AB", "AB", 5},  // right: the padding is in front
                        {"AB        ", "AB", 3},  // left: behind
                        {"\n\nAB", "AB", 8},      // bottom: blank lines above
                        {"AB 2", "AB 2", 4}};     // nothing to trim but the rim
  for (const Case& c : cases) {
    Draw2D text;
    text.kind = Draw2D::Kind::Text;
    text.fontSize = 24;
    text.x = 13.3f, text.y = 7.6f, text.w = 150, text.h = 90;
    text.align = c.align;
    text.text = c.padded;
    frame_.overlay = {text};
    const Image padded = Draw();
    text.text = c.plain;
    frame_.overlay = {text};
    const Image plain = Draw();
    size_t lit = 0, differing = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        lit += At(plain, x, y).r > 128;
        differing += !Near(At(padded, x, y), At(plain, x, y), 2);
      }
    EXPECT_GT(lit, 50u) << c.padded;
    EXPECT_EQ(differing, 0u) << c.padded;
  }
  Draw2D blank;
  blank.kind = Draw2D::Kind::Text;
  blank.text = "          ";
  blank.w = kW, blank.h = kH;
  frame_.overlay = {blank};
  const Image img = Draw();
  size_t lit = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) lit += At(img, x, y).r > 0;
  EXPECT_EQ(lit, 0u);
}

TEST_F(RendererTest, ExtraCameraClearsOnlyItsViewport) {
  AddBox({0, 0, 0}, {1, 1, 1, 1});
  DrawCamera radar = frame_.camera;
  radar.clear = {0, 1, 0, 1};
  radar.orthoSize = 10;
  radar.viewport = {0.75f, 0, 0.25f, 0.25f};  // top-right corner
  frame_.extraCameras.push_back(radar);
  frame_.extraMeshes.emplace_back();
  const Image img = Draw();
  EXPECT_TRUE(Near(At(img, kW - 5, 5), {0, 255, 0}));
  EXPECT_TRUE(Near(At(img, 5, kH - 5), {0, 0, 128}));
}

// The radar looks down from high up, where the soldiers' limbs and the
// bullets are specks under their markers: an extra view leaves out meshes
// whose longest side is under two pixels and draws the rest.
TEST_F(RendererTest, ExtraCameraLeavesOutSpecks) {
  DrawCamera radar = frame_.camera;
  radar.clear = {0, 0, 0, 1};
  radar.orthoSize = 10;
  radar.viewport = {0, 0, 1, 1};
  const float pixel = radar.orthoSize / kH;  // world units per pixel
  frame_.camera.enabled = false;
  frame_.extraCameras.push_back(radar);
  frame_.extraMeshes.resize(1);
  auto box = [&](float x, float size) {
    DrawMesh m;
    m.mesh = MeshKind::Box;
    m.model =
        glm::translate(glm::mat4(1.f), {x, 0, 0}) * glm::scale(glm::mat4(1.f), glm::vec3(size));
    m.color = {1, 1, 1, 1};
    m.emissive = 1;
    frame_.extraMeshes[0].push_back(m);
  };
  auto lit = [&](const Image& img) {
    size_t n = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) n += At(img, x, y).r > 128;
    return n;
  };
  box(0, 1.1f * pixel);  // a speck on the window's middle, over four pixel centres
  EXPECT_EQ(lit(Draw()), 0u);
  box(-20 * pixel, 4 * pixel);  // a marker-sized box is drawn
  EXPECT_GE(lit(Draw()), 9u);
}

// The weapon is drawn over the world whatever stands nearer, an opaque wall
// or a see-through one drawn after it, and a see-through weapon part still
// blends over the world.
TEST_F(RendererTest, OverlayMeshDrawsInFrontOfNearerWorld) {
  struct Case {
    const char* what;
    float wallAlpha, weaponAlpha;
    Pixel want;
  };
  const Case cases[] = {{"opaque wall", 1, 1, {0, 0, 255}},
                        {"see-through wall", 0.5f, 1, {0, 0, 255}},
                        {"see-through weapon", 1, 0.5f, {128, 0, 128}}};
  frame_.camera.sky = true;  // the sky pass must leave the depth buffer usable
  for (const Case& c : cases) {
    frame_.meshes.clear();
    AddBox({0, 0, 0}, {1, 0, 0, c.wallAlpha}, 3);  // a wall right in front
    frame_.meshes.back().emissive = 1;
    AddBox({0, 0, 2}, {0, 0, 1, c.weaponAlpha}, 1);  // behind the wall
    frame_.meshes.back().emissive = 1;
    frame_.meshes.back().overlay = true;
    const Image img = Draw();
    const Pixel p = At(img, kW / 2, kH / 2);
    EXPECT_TRUE(Near(p, c.want)) << c.what << ": " << p.r << " " << p.g << " " << p.b;
  }
}

TEST_F(RendererTest, SunShadowFallsBesideABoxAndCanBeSwitchedOff) {
  // Looking straight down from 10 m at a floor, with a box floating 4 m up
  // to the left and the sun slanting in from the left, so the shadow lands
  // on the floor just right of the middle, clear of the box itself.
  LookDownFromTenMetres();
  frame_.light.direction = {1, -1, 0};
  frame_.light.ambient = {0.2f, 0.2f, 0.2f, 1};
  DrawMesh floor;
  floor.mesh = MeshKind::Plane;
  floor.model = glm::scale(glm::mat4(1.f), glm::vec3(40, 1, 40));
  frame_.meshes.push_back(floor);
  AddBox({-3, 4, 0}, {1, 1, 1, 1}, 1.5f);
  // World x = 1 (in the shadow) and x = 6 (in the sun) on the floor.
  const int shadowX = kW / 2 + 17, sunX = kW / 2 + 104;
  Image img = Draw();
  EXPECT_LT(At(img, shadowX, kH / 2).r, 90) << "no shadow beside the box";
  EXPECT_GT(At(img, sunX, kH / 2).r, 180);
  renderer_->SetShadows(false);
  img = Draw();
  EXPECT_NEAR(At(img, shadowX, kH / 2).r, At(img, sunX, kH / 2).r, 4);
}

TEST_F(RendererTest, ACasterHighAboveTheViewStillShadowsTheFloor) {
  // The shadow pass leaves out what lies outside the map's box; a box 60 m
  // up, far out of the camera's view but inside the sun's, must still cast.
  LookDownFromTenMetres();
  frame_.light.direction = {0, -1, 0};
  frame_.light.ambient = {0.2f, 0.2f, 0.2f, 1};
  DrawMesh floor;
  floor.mesh = MeshKind::Plane;
  floor.model = glm::scale(glm::mat4(1.f), glm::vec3(40, 1, 40));
  frame_.meshes.push_back(floor);
  AddBox({2, 60, 0}, {1, 1, 1, 1}, 3);
  // World x = 2 (under the box) and x = 6 (in the sun) on the floor.
  const Image img = Draw();
  EXPECT_LT(At(img, kW / 2 + 35, kH / 2).r, 90) << "no shadow under the box";
  EXPECT_GT(At(img, kW / 2 + 104, kH / 2).r, 180);
}

TEST_F(RendererTest, AFlatMeshInTheSunDoesNotShadowItselfFromEitherSide) {
  // A two-sided quad that casts into the map, the sun almost straight along
  // the view: the lookup point must leave the surface on the side the camera
  // and the sun are on, whichever of the quad's sides that is, or the quad
  // finds itself in front of its own lookup.
  frame_.light.ambient = {0.2f, 0.2f, 0.2f, 1};
  frame_.light.direction = {0.1f, 0.05f, 1};
  for (const float turn : {0.f, 180.f}) {
    SCOPED_TRACE(turn == 0 ? "seen from the front" : "seen from the back");
    frame_.meshes.clear();
    DrawMesh quad;
    quad.mesh = MeshKind::Quad;
    quad.model = glm::rotate(glm::mat4(1.f), glm::radians(turn), {0, 1, 0}) *
                 glm::scale(glm::mat4(1.f), glm::vec3(4, 4, 1));
    frame_.meshes.push_back(quad);
    Image img = Draw();
    const Pixel shadowed = At(img, kW / 2, kH / 2);
    renderer_->SetShadows(false);
    img = Draw();
    renderer_->SetShadows(true);
    EXPECT_GT(shadowed.r, 180);
    EXPECT_NEAR(shadowed.r, At(img, kW / 2, kH / 2).r, 4);
  }
}

TEST_F(RendererTest, WhatCastsNoShadowStillReceivesOne) {
  // The levels' ground is a box that casts nothing, under a box that does
  // and one that does not; the sun slants in from the left as above.
  LookDownFromTenMetres();
  frame_.light.direction = {1, -1, 0};
  frame_.light.ambient = {0.2f, 0.2f, 0.2f, 1};
  AddBox({0, 0, 0}, {1, 1, 1, 1});
  frame_.meshes.back().model = glm::scale(glm::mat4(1.f), glm::vec3(40, 1, 40)) *
                               glm::translate(glm::mat4(1.f), glm::vec3(0, -0.5f, 0));
  frame_.meshes.back().castsShadow = false;
  AddBox({-3, 4, 0}, {1, 1, 1, 1}, 1.5f);
  AddBox({-3, 4, 5}, {1, 1, 1, 1}, 1.5f);
  frame_.meshes.back().castsShadow = false;
  // World x = 1 beside each box, and x = 6 in the sun, on the ground.
  const int shadowX = kW / 2 + 17, sunX = kW / 2 + 104, besideSecond = kH / 2 - 87;
  const Image img = Draw();
  EXPECT_LT(At(img, shadowX, kH / 2).r, 90) << "no shadow on the ground";
  EXPECT_GT(At(img, sunX, kH / 2).r, 180) << "the ground shadows itself";
  EXPECT_NEAR(At(img, shadowX, besideSecond).r, At(img, sunX, kH / 2).r, 4)
      << "a box that casts nothing left a shadow";
}

TEST_F(RendererTest, ScaledViewCoversTheWindowWhileTheHudStaysSharp) {
  renderer_->SetRenderScale(0.5f);
  AddBox({0, 0, 0}, {1, 0, 0, 1});
  frame_.meshes.back().emissive = 1;
  frame_.overlay.push_back(Fill(11, 21, 40, 30, {0, 1, 0, 1}));
  const Image img = Draw();
  ASSERT_EQ(img.width, kW);
  ASSERT_EQ(img.height, kH);
  EXPECT_TRUE(Near(At(img, kW / 2, kH / 2), {255, 0, 0})) << "the view is stretched to the window";
  EXPECT_TRUE(Near(At(img, kW - 2, kH - 2), {0, 0, 128})) << "and covers it to the far corner";
  // The fill is drawn at the window's resolution: its edges fall on odd
  // pixels, which a half-size view could not place.
  EXPECT_TRUE(Near(At(img, 11, 21), {0, 255, 0}));
  EXPECT_TRUE(Near(At(img, 10, 21), {0, 0, 128}));
  EXPECT_TRUE(Near(At(img, 50, 50), {0, 255, 0}));
  EXPECT_TRUE(Near(At(img, 51, 51), {0, 0, 128}));
}

// Fast shading lights per vertex and samples one projection; on the flat
// faces of boxes and planes it must look the same as the full shader.
TEST_F(RendererTest, FastShadingMatchesTheFullShaderOnFlatFaces) {
  frame_.light.ambient = {0.2f, 0.2f, 0.25f, 1};
  frame_.light.direction = {0.3f, -0.4f, 1};
  frame_.camera.fogStart = 2;
  frame_.camera.fogEnd = 30;
  AddBox({-1.2f, 0, 0}, {0.9f, 0.7f, 0.5f, 1}, 1.5f);
  frame_.meshes.back().texture = "crate";
  // A plane above the eye, seen from below: the side towards the camera is lit.
  DrawMesh ceiling;
  ceiling.mesh = MeshKind::Plane;
  ceiling.model = glm::translate(glm::mat4(1.f), glm::vec3(1.5f, 1, 0)) *
                  glm::scale(glm::mat4(1.f), glm::vec3(2, 1, 2));
  ceiling.color = {0.6f, 0.8f, 0.6f, 1};
  frame_.meshes.push_back(ceiling);
  renderer_->SetShadows(false);
  const Image full = Draw();
  renderer_->SetFastTextures(true);
  const Image fast = Draw();
  for (const auto& [x, y] : {std::pair{kW / 2 - 55, kH / 2}, std::pair{kW / 2 + 70, kH / 2 - 40}}) {
    const Pixel a = At(full, x, y), b = At(fast, x, y);
    EXPECT_TRUE(Near(a, b, 12)) << x << "," << y << ": " << a.r << " " << a.g << " " << a.b
                                << " vs " << b.r << " " << b.g << " " << b.b;
    EXPECT_FALSE(Near(a, {0, 0, 128}, 20)) << "nothing drawn at " << x << "," << y;
  }
}

// Meshes that share a program, a vertex buffer and a texture are drawn
// together, each with its own transform and colour: the picture must be the
// one a draw call per mesh makes, in the same order, mirrored transforms,
// coplanar faces, see-through meshes and the weapon included.
TEST_F(RendererTest, MeshesDrawnTogetherPaintWhatOneCallEachPaints) {
  frame_.light.direction = {0.3f, -0.5f, 0.8f};
  frame_.camera.fogStart = 3;
  frame_.camera.fogEnd = 20;
  frame_.camera.sky = true;
  // A row of figures: the same limbs in several colours, some turned.
  for (int i = 0; i < 6; ++i) {
    const float x = -2.5f + float(i);
    const Rgba color{0.2f + 0.12f * float(i), 0.7f - 0.1f * float(i), 0.4f, 1};
    DrawMesh body;
    body.mesh = MeshKind::Capsule;
    body.model = glm::translate(glm::mat4(1.f), glm::vec3(x, 0, float(i % 3))) *
                 glm::rotate(glm::mat4(1.f), 0.3f * float(i), {0, 1, 0}) *
                 glm::scale(glm::mat4(1.f), glm::vec3(0.4f, 1.2f + 0.1f * float(i), 0.4f));
    body.color = color;
    frame_.meshes.push_back(body);
    AddBox({x, 0.9f, float(i % 3)}, color, 0.3f);
    if (i % 2) frame_.meshes.back().emissive = 0.5f;
  }
  // A mirrored box, and two textured boxes whose fronts meet at one depth:
  // the later one's pixels win there, as with one call each.
  AddBox({1, -1, 1}, {0.9f, 0.5f, 0.2f, 1}, 0.8f);
  frame_.meshes.back().model = glm::scale(frame_.meshes.back().model, glm::vec3(-1, 1, 1));
  for (const Rgba& c : {Rgba{1, 0, 0, 1}, Rgba{0, 1, 0, 1}}) {
    AddBox({-1, -1, 0}, c, 0.8f);
    frame_.meshes.back().texture = "crate";
    frame_.meshes.back().textureScale = 2;
  }
  for (const float x : {-0.4f, 0.f, 0.4f}) {
    AddBox({x, 0.2f, -2}, {0.3f, 0.3f, 0.9f, 0.5f}, 0.5f);
    AddBox({x, -0.6f, -4.5f}, {0.8f, 0.8f, 0.8f, 1}, 0.05f);
    frame_.meshes.back().overlay = true;
  }
  renderer_->SetShadows(false);
  for (const bool fast : {false, true}) {
    SCOPED_TRACE(fast ? "fast shading" : "full shading");
    renderer_->SetFastTextures(fast);
    renderer_->SetMeshesPerDraw(1);
    const Image one = Draw();
    const int meshes = renderer_->LastNotes().meshes;
    EXPECT_EQ(renderer_->LastNotes().draws, meshes);
    renderer_->SetMeshesPerDraw(0);
    const Image together = Draw();
    EXPECT_EQ(renderer_->LastNotes().meshes, meshes);
    // The weapon's three boxes and the three see-through ones take a call each.
    EXPECT_LE(renderer_->LastNotes().draws, meshes - 4);
    ASSERT_EQ(one.rgba.size(), together.rgba.size());
    size_t differ = 0;
    for (size_t i = 0; i < one.rgba.size(); ++i) differ += one.rgba[i] != together.rgba[i];
    EXPECT_EQ(differ, 0u);
  }
}

// The warm-up draws before frames without a 3D view until it is over; what
// those frames show must be exactly what a warmed-up renderer shows, and a
// small picture, drawn from its mipmaps, keeps its colour.
TEST_F(RendererTest, WarmUpLeavesNoTraceAndShrunkPicturesKeepTheirColour) {
  frame_.camera.enabled = false;
  frame_.camera.clear = {0.2f, 0.2f, 0.2f, 1};
  PictureDesc picture;
  picture.fill = {1, 0.5f, 0, 1};
  Draw2D big;
  big.picture = &picture;
  big.x = 20, big.y = 20, big.w = 150, big.h = 100;
  Draw2D small = big;
  small.x = 200, small.y = 20, small.w = 37, small.h = 23;
  frame_.overlay = {big, small};
  ASSERT_GT(renderer_->WarmUpStepsLeft(), 0);
  const Image warming = Draw();
  while (renderer_->WarmUpStepsLeft() > 0) Draw();
  const Image warm = Draw();
  ASSERT_EQ(warming.rgba.size(), warm.rgba.size());
  size_t differing = 0;
  for (size_t i = 0; i < warm.rgba.size(); ++i) differing += warming.rgba[i] != warm.rgba[i];
  EXPECT_EQ(differing, 0u);
  EXPECT_TRUE(Near(At(warm, 218, 31), {255, 128, 0}));
  EXPECT_TRUE(Near(At(warm, 60, 60), {255, 128, 0}));
  // Where the warm-up draws (the corners) the clear colour shows.
  EXPECT_TRUE(Near(At(warm, 3, 3), {51, 51, 51}));
  EXPECT_TRUE(Near(At(warm, 3, kH - 4), {51, 51, 51}));
}

// The next scene's pictures are made during the frames before it (the
// splash): kept however long the wait, and drawn as if made at once.
TEST_F(RendererTest, PicturesMadeAheadAreKeptAndDrawAsIfMadeAtOnce) {
  frame_.camera.enabled = false;
  frame_.camera.clear = {0.2f, 0.2f, 0.2f, 1};
  PictureDesc picture;
  picture.fill = {1, 0.5f, 0, 1};
  picture.gradientTo = {0, 0.3f, 1, 1};
  picture.cornerRadius = 0.2f;
  picture.label = "GO";
  picture.labelSize = 0.4f;
  Draw2D item;
  item.picture = &picture;
  item.x = 20, item.y = 20, item.w = 280, item.h = 160;
  const RenderFrame waiting = frame_;
  frame_.upcoming = {item};
  for (int i = 0; i < 300; ++i) renderer_->Render(frame_);  // longer than an unused one is kept
  EXPECT_EQ(renderer_->CachedPictures(), 1u);
  const size_t texts = renderer_->CachedTexts();
  EXPECT_GE(texts, 1u);  // the label
  frame_ = waiting;
  frame_.overlay = {item};
  const Image ahead = Draw();
  EXPECT_EQ(renderer_->CachedPictures(), 1u);
  EXPECT_EQ(renderer_->CachedTexts(), texts);

  GlRenderer fresh;
  do fresh.Render(frame_);  // its warm-up leaves no trace
  while (fresh.WarmUpStepsLeft() > 0);
  const Image atOnce = fresh.ReadPixels();
  EXPECT_TRUE(ahead.rgba == atOnce.rgba);
}

}  // namespace
}  // namespace eng::desktop

namespace eng::desktop {
namespace {

// Every program a frame can ask for, in the main view with or without the
// sun's shadows and in the extra cameras (never shadowed), for any mesh, is
// one the warm-up builds for those options.
TEST(WarmUpVariantsTest, CoverEveryProgramAViewCanAskFor) {
  for (const bool shadows : {false, true}) {
    for (const bool fast : {false, true}) {
      RendererOptions options;
      options.shadows = shadows;
      options.fastTextures = fast;
      const std::vector<int> warmed = GlRenderer::WarmUpVariants(options);
      for (const bool shadowed : {false, shadows})
        for (const bool axisFaces : {false, true})
          for (const bool textured : {false, true}) {
            const int v = ScenePass::VariantOf(shadowed, fast, axisFaces, textured);
            EXPECT_NE(std::find(warmed.begin(), warmed.end(), v), warmed.end())
                << "variant " << v << " with shadows " << shadows << ", fast " << fast;
          }
    }
  }
}

// After the warm-up (menu frames, or all at once before a start straight
// into play), the first frames of play build no program: with the sun, in
// the radar, without the sun; also when the quality changed after the
// warm-up and menu frames followed.
TEST_F(RendererTest, AfterTheWarmUpPlayBuildsNoProgram) {
  struct Case {
    const char* name;
    bool highFirst, highInPlay, atOnce;
  } cases[] = {
      {"high", true, true, false},
      {"low", false, false, false},
      {"low, then changed to high", false, true, false},
      {"high, then changed to low", true, false, false},
      {"high, straight into play", true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GlRenderer renderer;
    renderer.SetHighQuality(c.highFirst);
    RenderFrame menu;
    menu.width = kW;
    menu.height = kH;
    if (c.atOnce) {
      renderer.WarmUpNow();
    } else {
      for (int i = 0; i < 100 && renderer.WarmUpStepsLeft() > 0; ++i) renderer.Render(menu);
      renderer.SetHighQuality(c.highInPlay);
      if (c.highInPlay != c.highFirst) {
        EXPECT_GT(renderer.WarmUpStepsLeft(), 0) << "the other quality's programs are left";
      }
      for (int i = 0; i < 100 && renderer.WarmUpStepsLeft() > 0; ++i) renderer.Render(menu);
    }
    ASSERT_EQ(renderer.WarmUpStepsLeft(), 0);

    RenderFrame play = frame_;
    for (const char* texture : {"crate", ""}) {
      for (const MeshKind kind : {MeshKind::Box, MeshKind::Sphere}) {
        DrawMesh m;
        m.mesh = kind;
        m.texture = texture;
        m.model = glm::translate(glm::mat4(1.f), {kind == MeshKind::Box ? -1.f : 1.f, 0, 0});
        play.meshes.push_back(m);
      }
    }
    DrawCamera radar = play.camera;
    radar.viewport = {0.7f, 0.f, 0.3f, 0.3f};
    play.extraCameras = {radar};
    play.extraMeshes = {play.meshes};
    for (const float sun : {1.f, 0.f}) {
      play.light.intensity = sun;
      renderer.Render(play);
      EXPECT_EQ(renderer.LastNotes().made.find("program:"), std::string::npos)
          << "sun " << sun << ": " << renderer.LastNotes().made;
    }
  }
}

}  // namespace
}  // namespace eng::desktop
