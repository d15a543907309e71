// The renderer's warm-up: one small draw of each kind per splash frame.
#include <GLES3/gl3.h>

#include <glm/gtc/matrix_transform.hpp>

#include "runtime/assets/raster.h"
#include "runtime/desktop/gl_renderer.h"
#include "runtime/desktop/overlay_pass.h"
#include "runtime/desktop/scene_pass.h"
#include "runtime/desktop/scene_target.h"
#include "runtime/desktop/shadow_map.h"

namespace eng::desktop {

namespace {

// Pictures and texts whose textures are a power of two wide or not, high or
// not: a software rasterizer builds a program for each such mix, both for
// drawing and for making the mipmaps.
constexpr float kPictureSizes[4][2] = {{16, 16}, {20, 16}, {16, 20}, {20, 20}};
const char* const kWarmTexts[] = {"0", "00", "000 000", "WARM"};

// Plain and textured meshes, with faces along the axes or round, are four
// programs: each is warmed up in a step of its own, in the window and in
// the scaled view's target, so that no splash frame builds more than one.
enum Step {
  kPictures,
  kTexts = kPictures + 4,
  kViews,
  kScaledViews = kViews + 4,
  kShadows = kScaledViews + 4,
  kSteps
};

// A mesh in front of the camera on the settings the game's own views use:
// for `mix` bit 0 plain instead of textured, bit 1 round instead of a box
// (a round one also see-through and as the weapon); -1 all of them.
void SmallView(DrawCamera& camera, std::vector<DrawMesh>& meshes, int mix) {
  camera.enabled = true;
  camera.sky = true;
  camera.view = glm::lookAt(glm::vec3(0, 1, 4), glm::vec3(0), glm::vec3(0, 1, 0));
  for (int m = 0; m < 4; ++m) {
    if (mix >= 0 && m != mix) continue;
    DrawMesh mesh;
    mesh.model = glm::mat4(1.f);
    mesh.texture = m & 1 ? "" : "crate";
    mesh.mesh = m & 2 ? MeshKind::Sphere : MeshKind::Box;
    meshes.push_back(mesh);
    if (!(m & 2)) continue;
    mesh.color.a = 0.5f;
    meshes.push_back(mesh);
    mesh.color.a = 1;
    mesh.overlay = true;
    meshes.push_back(mesh);
  }
}

}  // namespace

int GlRenderer::WarmUpStepsLeft() const {
  return ok_ ? kSteps - warmUpStep_ : 0;
}

void GlRenderer::WarmUpStep(const RenderFrame& frame, int w, int h) {
  const int step = warmUpStep_;
  std::vector<Draw2D> items;
  if (step < kTexts) {
    // A framed square, so that it is drawn through a texture as every
    // picture but a plain rectangle is.
    static const PictureDesc picture = [] {
      PictureDesc p;
      p.fill = {1, 1, 1, 0.5f};
      p.border = {1, 1, 1, 1};
      p.borderWidth = 0.1f;
      return p;
    }();
    Draw2D d;
    d.picture = &picture;
    d.w = kPictureSizes[step - kPictures][0];
    d.h = kPictureSizes[step - kPictures][1];
    items.push_back(d);
  } else if (step == kTexts) {
    for (const char* text : kWarmTexts) {
      Draw2D d;
      d.kind = Draw2D::Kind::Text;
      d.text = text;
      d.fontSize = 13;
      items.push_back(d);
    }
    // Fills and plain bands have a program of their own.
    Draw2D fill;
    fill.kind = Draw2D::Kind::Fill;
    fill.w = fill.h = 8;
    fill.color.a = 0.5f;
    items.push_back(fill);
  }
  ++warmUpStep_;
  glViewport(0, 0, w, h);
  if (!items.empty()) {
    overlay_->Draw(items, float(w), float(h), 1);
    return;
  }
  DrawCamera camera;
  std::vector<DrawMesh> meshes;
  SmallView(camera, meshes,
            step < kScaledViews ? step - kViews
            : step < kShadows   ? step - kScaledViews
                                : -1);
  const PixelRect corner{0, 0, 8, 8};
  if (step < kScaledViews) {
    scene_->Draw(camera, frame.light, meshes, corner, nullptr, options_.fastTextures);
  } else if (step < kShadows) {
    if (target_->Begin(8, 8)) {
      scene_->Draw(camera, frame.light, meshes, corner, nullptr, options_.fastTextures, -1);
      target_->Present(w, h);
    }
  } else if (step == kShadows && options_.shadows && Shadows()) {
    DrawLight sun = frame.light;
    sun.intensity = 1;
    ShadowInfo shadow = shadowMap_->Render(camera, sun, meshes, scene_->Meshes());
    glViewport(0, 0, w, h);
    scene_->Draw(camera, sun, meshes, corner, &shadow, options_.fastTextures);
  }
}

}  // namespace eng::desktop
