// The renderer's warm-up: one small draw of each kind per splash frame.
#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <glm/gtc/matrix_transform.hpp>

#include "runtime/assets/raster.h"
#include "runtime/desktop/gl_renderer.h"
#include "runtime/desktop/made_log.h"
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

// The 2D steps; the 3D programs follow, one a step, so that no splash frame
// builds more than one.
enum Step { kPictures, kTexts = kPictures + 4, kViews };

// A mesh in front of the camera that is drawn with the program `variant`
// asks for: a box for faces along the axes, else a ball; textured or plain.
// It is drawn opaque, see-through and as the weapon, the three ways a
// software rasterizer builds code of its own for.
void SmallView(DrawCamera& camera, std::vector<DrawMesh>& meshes, int variant) {
  camera.enabled = true;
  camera.sky = true;
  camera.view = glm::lookAt(glm::vec3(0, 1, 4), glm::vec3(0), glm::vec3(0, 1, 0));
  DrawMesh mesh;
  mesh.model = glm::mat4(1.f);
  mesh.texture = variant & ScenePass::kUntextured ? "" : "crate";
  mesh.mesh = variant & ScenePass::kAxisFaces ? MeshKind::Box : MeshKind::Sphere;
  meshes.push_back(mesh);
  mesh.color.a = 0.5f;
  meshes.push_back(mesh);
  mesh.color.a = 1;
  mesh.overlay = true;
  meshes.push_back(mesh);
}

// Whether the main view may be drawn at a fraction of the window's size.
bool MayScale(const RendererOptions& o) {
  return o.frameBudgetMs > 0 || o.renderScale < 0.995f;
}

// The programs of WarmUpVariants without a list on the heap: the menus ask
// for the steps left every frame.
struct VariantList {
  std::array<int, 8> bits{};
  size_t count = 0;
  const int* begin() const { return bits.data(); }
  const int* end() const { return bits.data() + count; }
};

VariantList WarmUpList(const RendererOptions& options) {
  VariantList list;
  const auto add = [&list](bool shadows, bool fast) {
    for (const int v : ScenePass::ViewVariants(shadows, fast)) list.bits[list.count++] = v;
  };
  add(false, options.fastTextures);
  if (options.shadows) add(true, options.fastTextures);
  return list;
}

}  // namespace

std::vector<int> GlRenderer::WarmUpVariants(const RendererOptions& options) {
  const VariantList list = WarmUpList(options);
  return {list.begin(), list.end()};
}

int GlRenderer::NextWarmUpVariant(bool* scaled) const {
  for (const int v : WarmUpList(options_)) {
    if (!(warmedViews_ & (1u << v))) {
      *scaled = false;
      return v;
    }
    if (MayScale(options_) && !(warmedScaled_ & (1u << v))) {
      *scaled = true;
      return v;
    }
  }
  return -1;
}

int GlRenderer::WarmUpStepsLeft() const {
  if (!ok_) return 0;
  int left = kViews - std::min(warmUpStep_, int(kViews));
  bool shadowed = false;
  for (const int v : WarmUpList(options_)) {
    const int before = left;
    left += !(warmedViews_ & (1u << v));
    left += MayScale(options_) && !(warmedScaled_ & (1u << v));
    shadowed |= left > before && (v & ScenePass::kShadows);
  }
  return left + (shadowed && !shadowMap_ && !shadowsFailed_);  // the map's own step
}

void GlRenderer::WarmUpNow() {
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  int w = 0, h = 0;
  if (window) SDL_GL_GetDrawableSize(window, &w, &h);
  if (w <= 0 || h <= 0) return;
  const RenderFrame frame;
  while (WarmUpStepsLeft() > 0) WarmUpStep(frame, w, h);
  // What the steps drew is cleared as a frame of the menus clears it.
  glViewport(0, 0, w, h);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  TakeMade();  // made before any frame: no frame's to tell
}

void GlRenderer::WarmUpStep(const RenderFrame& frame, int w, int h) {
  glViewport(0, 0, w, h);
  if (warmUpStep_ < kViews) {
    const int step = warmUpStep_++;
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
    } else {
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
    overlay_->Draw(items, float(w), float(h), 1);
    return;
  }
  bool scaled = false;
  const int variant = NextWarmUpVariant(&scaled);
  if (variant < 0) return;
  DrawCamera camera;
  std::vector<DrawMesh> meshes;
  SmallView(camera, meshes, variant);
  DrawLight sun = frame.light;
  sun.intensity = 1;
  ShadowInfo shadow;
  if (variant & ScenePass::kShadows) {
    // The shadow map (its texture and its depth program) is a step of its
    // own: with the first shadowed program it made one frame of the splash
    // the slowest by far.
    const bool first = !shadowMap_;
    // Without a shadow map no view asks for these programs.
    if (!Shadows()) {
      (scaled ? warmedScaled_ : warmedViews_) |= 1u << variant;
      return;
    }
    shadow = shadowMap_->Render(camera, sun, meshes, scene_->Meshes());
    glViewport(0, 0, w, h);
    if (first) return;
  }
  (scaled ? warmedScaled_ : warmedViews_) |= 1u << variant;
  const bool fast = variant & ScenePass::kVertexLighting;
  const ShadowInfo* withShadow = variant & ScenePass::kShadows ? &shadow : nullptr;
  const PixelRect corner{0, 0, 8, 8};
  if (!scaled) {
    scene_->Draw(camera, sun, meshes, corner, withShadow, fast);
  } else if (target_->Begin(8, 8)) {
    scene_->Draw(camera, sun, meshes, corner, withShadow, fast, -1);
    target_->Present(w, h);
  }
}

}  // namespace eng::desktop
