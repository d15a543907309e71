// The radar's kept picture: drawn every other frame, it must be the very
// picture the radar would draw on that frame, never more than one frame
// behind its camera, and drawn at once where one kept would be wrong.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "offscreen_window.h"
#include "runtime/desktop/gl_renderer.h"

namespace eng::desktop {
namespace {

constexpr int kW = 320, kH = 200;

// Straight down from `height` over (x, z), north up, as the game's radar looks.
glm::mat4 DownFrom(float x, float z, float height) {
  return glm::scale(glm::mat4(1.f), glm::vec3(1, 1, -1)) *
         glm::inverse(glm::translate(glm::mat4(1.f), glm::vec3(x, height, z)) *
                      glm::rotate(glm::mat4(1.f), glm::radians(90.f), {1, 0, 0}));
}

DrawMesh Box(glm::vec3 at, glm::vec3 size, Rgba color, const char* texture = "") {
  DrawMesh m;
  m.model = glm::translate(glm::mat4(1.f), at) * glm::scale(glm::mat4(1.f), size);
  m.color = color;
  m.texture = texture;
  return m;
}

// Pixels that differ between two shots of the window by more than the
// rounding of a colour drawn at another place in a target (the kept
// picture is drawn at the corner of its own, not where it shows).
int Differing(const Image& a, const Image& b) {
  if (a.width != b.width || a.height != b.height) return -1;
  int n = 0;
  for (size_t i = 0; i < a.rgba.size(); i += 4) {
    bool differs = false;
    for (size_t c = 0; c < 3; ++c) differs |= std::abs(a.rgba[i + c] - b.rgba[i + c]) > 1;
    n += differs;
  }
  return n;
}

class KeptViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = OpenOffscreenWindow(kW, kH);
    if (!window_->Ok()) GTEST_SKIP() << "no OpenGL ES context here: " << window_->Error();
    RendererOptions options;
    options.extraViewInterval = 2;
    kept_ = std::make_unique<GlRenderer>(options);
    direct_ = std::make_unique<GlRenderer>();
    ASSERT_TRUE(kept_->Ok()) << kept_->Error();
    ASSERT_TRUE(direct_->Ok()) << direct_->Error();
    frame_.width = kW;
    frame_.height = kH;
    frame_.camera.enabled = true;
    frame_.camera.clear = {0, 0, 0.5f, 1};
    frame_.camera.fogEnd = 0;
    frame_.camera.view = DownFrom(0, 0, 30);
    frame_.meshes.push_back(Box({0, -0.5f, 0}, {60, 1, 60}, {0.8f, 0.7f, 0.5f, 1}, "sand"));

    radar_.enabled = true;
    radar_.fovDegrees = 52;
    radar_.nearClip = 1;
    radar_.farClip = 150;
    radar_.clear = {0.05f, 0.16f, 0.08f, 1};
    radar_.fogEnd = 0;
    radar_.viewport = {0.55f, 0.05f, 0.3f, 0.4f};
    // The level under the radar, and a marker on it that moves each frame.
    level_.push_back(Box({0, -0.5f, 0}, {60, 1, 60}, {0.8f, 0.7f, 0.5f, 1}, "sand"));
    level_.push_back(Box({-4, 2, 3}, {5, 4, 3}, {0.8f, 0.8f, 0.7f, 1}, "concrete"));
    level_.push_back(Box({5, 1, -4}, {2, 2, 2}, {0.7f, 0.5f, 0.3f, 1}, "crate"));
  }

  // The frame with the radar `step` steps along its walk: its camera and
  // its marker each move by a few pixels a step.
  RenderFrame At(int step) const {
    RenderFrame f = frame_;
    DrawCamera radar = radar_;
    radar.view = DownFrom(0.7f * float(step), -0.4f * float(step), 20);
    f.extraCameras.push_back(radar);
    f.extraMeshes.push_back(level_);
    DrawMesh marker =
        Box({1.5f * float(step) - 6, 0.2f, 2}, {2.6f, 0.4f, 2.6f}, {0.9f, 0.2f, 0.1f, 1});
    marker.mesh = MeshKind::Sphere;
    marker.emissive = 1;
    f.extraMeshes.back().push_back(marker);
    return f;
  }

  static Image Shot(GlRenderer& renderer, const RenderFrame& f) {
    renderer.Render(f);
    return renderer.ReadPixels();
  }

  std::unique_ptr<DesktopWindow> window_;
  std::unique_ptr<GlRenderer> kept_, direct_;
  RenderFrame frame_;
  DrawCamera radar_;
  std::vector<DrawMesh> level_;
};

TEST_F(KeptViewTest, KeptPictureIsTheOneDrawnAtOnceAndFollowsItsCamera) {
  // In the window, and beside a main view drawn at half size into a target
  // of its own, between which the radar is drawn.
  for (const float scale : {1.f, 0.5f}) {
    SCOPED_TRACE(scale);
    kept_ = std::make_unique<GlRenderer>(kept_->Options());
    kept_->SetRenderScale(scale);
    direct_->SetRenderScale(scale);
    Image before = Shot(*direct_, At(0));
    ASSERT_EQ(Differing(Shot(*kept_, At(0)), before), 0) << "the first frame is drawn at once";
    for (int step = 1; step <= 5; ++step) {
      const RenderFrame f = At(step);
      const Image now = Shot(*direct_, f);
      ASSERT_GT(Differing(now, before), 0) << "the walk must move the radar's picture";
      const Image first = Shot(*kept_, f);
      EXPECT_TRUE(Differing(first, now) == 0 || Differing(first, before) == 0)
          << "step " << step << ": at most one frame behind, and nothing else";
      EXPECT_EQ(Differing(Shot(*kept_, f), now), 0)
          << "step " << step << ": the picture went stale";
      before = now;
    }
  }
}

TEST_F(KeptViewTest, ViewDrawnAtOnceWhenAKeptOneWouldBeWrong) {
  struct Case {
    const char* what;
    void (*change)(RenderFrame&);
  };
  const Case cases[] = {
      {"resized", [](RenderFrame& f) { f.extraCameras[0].viewport.z = 0.25f; }},
      {"zoomed", [](RenderFrame& f) { f.extraCameras[0].fovDegrees = 40; }},
      {"clipped short of the ground", [](RenderFrame& f) { f.extraCameras[0].farClip = 15; }},
  };
  for (const Case& c : cases) {
    kept_ = std::make_unique<GlRenderer>(kept_->Options());
    Shot(*kept_, At(0));  // drawn; the next frame would show it kept
    RenderFrame f = At(0);
    c.change(f);
    EXPECT_EQ(Differing(Shot(*kept_, f), Shot(*direct_, f)), 0) << c.what;
  }

  // Off for a frame, then back with its camera moved on: nothing kept from
  // before it went off may show, however seldom the view is drawn anew.
  RendererOptions seldom = kept_->Options();
  seldom.extraViewInterval = 3;
  kept_ = std::make_unique<GlRenderer>(seldom);
  Shot(*kept_, At(0));
  RenderFrame off = At(1);
  off.extraCameras[0].enabled = false;
  Shot(*kept_, off);
  EXPECT_EQ(Differing(Shot(*kept_, At(2)), Shot(*direct_, At(2))), 0) << "back after a frame off";
}

}  // namespace
}  // namespace eng::desktop
