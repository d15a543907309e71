/*
 * Turns a RenderFrame into GL draws in a fixed order: shadow map, main view, extra cameras, then
 * the overlay on top of them. The main view goes through a smaller target and is stretched over
 * the window when the scale is below full size, else straight into the window. Each Render feeds
 * the time since the previous one to the scale and refills the notes. It also stores the
 * drawable's size, which ReadPixels relies on afterwards. Nothing is drawn unless both passes were
 * set up in the constructor.
 */
#include "runtime/desktop/gl_renderer.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "runtime/desktop/made_log.h"
#include "runtime/desktop/overlay_pass.h"
#include "runtime/desktop/scene_pass.h"
#include "runtime/desktop/scene_target.h"
#include "runtime/desktop/shadow_map.h"
#include "runtime/desktop/software_rasterizer.h"

namespace eng::desktop {

namespace {
// The radar looks down from 70 m: a soldier's limbs and the bullets are
// specks of a pixel or so there, under their markers, and were most of the
// meshes it drew.
constexpr float kExtraViewMinPixels = 2;

// Normalised viewport (y from the top) to GL pixels (y from the bottom).
PixelRect ToPixels(const glm::vec4& v, int w, int h) {
  // The edges are rounded, not the size, so viewports that share an edge meet without a gap or an
  // overlap. In a 1280 x 720 window, (0.75, 0, 0.25, 0.25) spans 960 to 1280 across and 0 to 180
  // down, which gives x 960, y 720 - 180 = 540, 320 x 180.
  const float x0 = std::clamp(v.x, 0.f, 1.f), y0 = std::clamp(v.y, 0.f, 1.f);
  const float x1 = std::clamp(v.x + v.z, 0.f, 1.f), y1 = std::clamp(v.y + v.w, 0.f, 1.f);
  PixelRect r;
  r.x = int(std::lround(x0 * float(w)));
  r.w = int(std::lround(x1 * float(w))) - r.x;
  const int top = int(std::lround(y0 * float(h)));
  const int bottom = int(std::lround(y1 * float(h)));
  r.h = bottom - top;
  r.y = h - bottom;
  return r;
}

}  // namespace

GlRenderer::GlRenderer(const RendererOptions& options)
    : scene_(new ScenePass),
      overlay_(new OverlayPass),
      target_(new SceneTarget),
      scale_(options.renderScale, options.minRenderScale, options.frameBudgetMs),
      options_(options) {
  if (!SDL_GL_GetCurrentContext()) {
    error_ = "no current OpenGL ES context";
    return;
  }
  // The overlay is not set up once the scene has failed, so the error is that of the first
  // failure.
  ok_ = scene_->Init(&error_) && overlay_->Init(&error_);
  if (ok_ && SoftwareRasterizer()) KeepFreedMemoryInHeap();
}

ShadowMap* GlRenderer::Shadows() {
  // Success and failure are both remembered: a failed map is not tried again each frame, and
  // callers get null.
  if (shadowMap_ || shadowsFailed_) return shadowMap_.get();
  // Made at the first frame that shows the sun, not at start: the first
  // screens are menus. Without shadows the game still looks right, so a
  // failure only logs.
  auto shadows = std::make_unique<ShadowMap>();
  std::string shadowError;
  if (shadows->Init(std::clamp(options_.shadowMapSize, 256, 4096), options_.shadowHalfExtent,
                    &shadowError)) {
    shadowMap_ = std::move(shadows);
  } else {
    std::fprintf(stderr, "desktop: shadows off: %s\n", shadowError.c_str());
    shadowsFailed_ = true;
  }
  return shadowMap_.get();
}

// Defined here because the header only declares the pass classes, and unique_ptr needs them
// complete to delete them.
GlRenderer::~GlRenderer() = default;

void GlRenderer::SetRenderScale(float scale) {
  options_.renderScale = scale;
  // The options are updated as well as the scale, since the warm-up reads them to tell whether the
  // scaled view's programs are needed.
  options_.frameBudgetMs = 0;
  scale_.Reset(scale, options_.minRenderScale, 0);
}

void GlRenderer::Render(const RenderFrame& frame) {
  if (!ok_) return;
  notes_ = {};
  const uint64_t now = SDL_GetPerformanceCounter();
  // The first Render has no earlier one to measure from. The interval runs from one Render to the
  // next, so it includes the time spent between them.
  if (lastFrame_)
    scale_.AddFrame(double(now - lastFrame_) * 1000.0 / double(SDL_GetPerformanceFrequency()));
  lastFrame_ = now;
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  int w = frame.width, h = frame.height;
  if (window) SDL_GL_GetDrawableSize(window, &w, &h);
  drawableW_ = w;
  drawableH_ = h;
  // The zero size is already stored by now, so ReadPixels returns an empty image too.
  if (w <= 0 || h <= 0) return;
  const float logicalW = frame.width > 0 ? float(frame.width) : float(w);
  const float logicalH = frame.height > 0 ? float(frame.height) : float(h);

  const glm::vec4& v = frame.camera.viewport;
  const bool fullView = v.x <= 0 && v.y <= 0 && v.x + v.z >= 1 && v.y + v.w >= 1;
  // Must come before the clear below, which wipes what the step drew.
  if (!frame.camera.enabled && WarmUpStepsLeft() > 0) WarmUpStep(frame, w, h);
  if (!frame.camera.enabled || !fullView) {
    // Nothing else covers the window outside a partial viewport.
    glViewport(0, 0, w, h);
    // A scissor or a depth mask left over from earlier draws would limit what glClear clears.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(frame.camera.clear.r, frame.camera.clear.g, frame.camera.clear.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  if (frame.camera.enabled) {
    ShadowInfo shadow;
    // Shadows() comes last so that the map is not built while shadows are off or the light is out.
    const bool shadows = options_.shadows && frame.light.intensity > 0 && Shadows();
    if (shadows)
      shadow = shadowMap_->Render(frame.camera, frame.light, frame.meshes, scene_->Meshes());
    const float scale = scale_.Scale();
    // At least one pixel a side, however small the window or the scale; 1280 x 720 at 0.5 gives
    // 640 x 360.
    const int sw = std::max(1, int(std::lround(float(w) * scale)));
    const int sh = std::max(1, int(std::lround(float(h) * scale)));
    // Compared before Begin is given the new size.
    const bool resized = target_->Width() != sw || target_->Height() != sh;
    // A partial viewport, a scale of about 1 or a target that cannot begin falls through to
    // drawing in the window. The last argument, log2(scale), is -1 at half size and 0 at full
    // size.
    if (fullView && scale < 0.995f && target_->Begin(sw, sh)) {
      notes_.viewResized = resized;
      scene_->Draw(frame.camera, frame.light, frame.meshes, PixelRect{0, 0, sw, sh},
                   shadows ? &shadow : nullptr, options_.fastTextures, std::log2(scale));
      target_->Present(w, h);
    } else {
      glViewport(0, 0, w, h);
      scene_->Draw(frame.camera, frame.light, frame.meshes, ToPixels(frame.camera.viewport, w, h),
                   shadows ? &shadow : nullptr, options_.fastTextures);
    }
    const ScenePass::Counts& counts = scene_->LastCounts();
    notes_.meshes = counts.meshes;
    notes_.triangles = counts.triangles;
    notes_.viewPixels = counts.pixels;
  }
  // Stands in for a missing mesh list, so an extra camera without one is still drawn.
  static const std::vector<DrawMesh> kNone;
  for (size_t i = 0; i < frame.extraCameras.size(); ++i) {
    const DrawCamera& camera = frame.extraCameras[i];
    if (!camera.enabled) continue;
    const auto& meshes = i < frame.extraMeshes.size() ? frame.extraMeshes[i] : kNone;
    scene_->Draw(camera, frame.light, meshes, ToPixels(camera.viewport, w, h), nullptr,
                 options_.fastTextures, 0, kExtraViewMinPixels);
  }
  // The overlay covers the whole window, not the last camera's viewport. It is laid out in the
  // frame's units: a drawable 2560 wide for a frame 1280 wide gives a scale of 2.
  glViewport(0, 0, w, h);
  overlay_->Draw(frame.overlay, logicalW, logicalH, float(w) / logicalW);
  notes_.hudPixels = overlay_->Batch().Pixels();
  notes_.hudTexturedPixels = overlay_->Batch().TexturedPixels();
  if (!frame.upcoming.empty()) {
    // A few milliseconds a frame: the loading scene (the splash) stays
    // smooth. In play (a 3D view) what the scene shows later gets less, a
    // slice or two a frame: a mission's hidden panels have seconds to wait.
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::microseconds(frame.camera.enabled ? 1000 : 3000);
    overlay_->Prepare(frame.upcoming, float(w) / logicalW, deadline);
  }
  overlay_->EndFrame();
  // Made() counts up over the renderer's life, so the difference from the last totals is this
  // frame's share: 40 then 43 gives 3. Read after Prepare, so what was made ahead of time counts
  // too.
  const long pictures = overlay_->Pictures().Made(), texts = overlay_->Texts().Made();
  notes_.picturesMade = int(pictures - picturesMade_);
  notes_.textsMade = int(texts - textsMade_);
  picturesMade_ = pictures;
  textsMade_ = texts;
  notes_.made = TakeMade();
}

Image GlRenderer::ReadPixels() const {
  Image image;
  if (!ok_ || drawableW_ <= 0 || drawableH_ <= 0) return image;
  image.width = drawableW_;
  image.height = drawableH_;
  const size_t row = size_t(drawableW_) * 4;
  std::vector<uint8_t> bottomUp(row * size_t(drawableH_));
  // Rows must be packed without padding, because the copy below steps by exactly width * 4 bytes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, drawableW_, drawableH_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  image.rgba.resize(bottomUp.size());
  // GL returns the bottom row first, so output row 0 is taken from row drawableH_ - 1.
  for (int y = 0; y < drawableH_; ++y)
    std::memcpy(&image.rgba[size_t(y) * row], &bottomUp[size_t(drawableH_ - 1 - y) * row], row);
  for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

size_t GlRenderer::CachedTexts() const {
  return overlay_->Texts().Size();
}
size_t GlRenderer::CachedPictures() const {
  return overlay_->Pictures().Size();
}

}  // namespace eng::desktop
