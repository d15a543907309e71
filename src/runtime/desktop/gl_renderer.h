// Draws a RenderFrame with OpenGL ES 3.0: the main camera's 3D view, the
// extra cameras (radar) in their viewports, then the 2D overlay.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/assets/assets.h"
#include "runtime/desktop/render_notes.h"
#include "runtime/desktop/render_scale.h"
#include "runtime/render_frame.h"

namespace eng::desktop {

class ScenePass;
class OverlayPass;
class ShadowMap;
class SceneTarget;

struct RendererOptions {
  // Sun shadows cost one extra depth pass; the low graphics setting turns
  // them off.
  bool shadows = true;
  // Round objects sample their texture once (along the axis closest to the
  // normal) instead of blending three projections; low quality uses it.
  bool fastTextures = false;
  int shadowMapSize = 2048;
  float shadowHalfExtent = 30;  // metres around (mostly ahead of) the camera
  // The main camera's view is drawn at this fraction of the window's
  // resolution and stretched over it; the HUD and the radar stay at full
  // resolution. 1 draws straight into the window.
  float renderScale = 1;
  // With a budget (milliseconds per frame) the scale follows the measured
  // frame time, between `minRenderScale` and 1, starting at `renderScale`.
  float frameBudgetMs = 0;
  float minRenderScale = 0.5f;
  // Meshes that share a program, a vertex buffer and a texture are drawn
  // with one call, at most this many (0: no limit). One call each draws the
  // same pixels, more slowly.
  int meshesPerDraw = 0;
};

// What suits the GPU behind the current context: on a software rasterizer
// no shadows, single-projection textures and a view drawn at about half
// resolution; on a real GPU everything on at full resolution. Both adapt
// the scale to hold 60 frames a second.
RendererOptions DeviceRendererOptions();

class GlRenderer {
 public:
  // Needs a current OpenGL ES 3.0 context (a DesktopWindow makes one), and
  // that context must outlive the renderer.
  // `Ok()` is false, with `Error()` saying why, when the shaders do not
  // build; Render then does nothing.
  explicit GlRenderer(const RendererOptions& options = {});
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  bool Ok() const { return ok_; }
  const std::string& Error() const { return error_; }

  // Draws into the current drawable. The frame's width and height are its
  // coordinate space; when they differ from the drawable (high-DPI) the
  // overlay is scaled and text rendered at the real pixel size.
  void Render(const RenderFrame& frame);
  // What the last Render drew, rows top to bottom, alpha opaque. Call before
  // swapping buffers.
  Image ReadPixels() const;

  void SetShadows(bool on) { options_.shadows = on; }
  void SetFastTextures(bool on) { options_.fastTextures = on; }
  void SetMeshesPerDraw(int most) { options_.meshesPerDraw = most; }
  // The graphics setting in one call: high has shadows and blended textures.
  void SetHighQuality(bool high) {
    options_.shadows = high;
    options_.fastTextures = !high;
  }
  // A fixed scale for the main camera's view (the adaptive one stops).
  void SetRenderScale(float scale);
  // The scale the next frame's view is drawn at.
  float RenderScaleNow() const { return scale_.Scale(); }
  const RendererOptions& Options() const { return options_; }

  // Steps of the warm-up still to run (0 once it is over); see WarmUpStep.
  // Changing the options adds the steps their views need.
  int WarmUpStepsLeft() const;
  // Runs what is left of the warm-up now, for a start straight into play:
  // with no splash frames to spread it over, the compiles are better paid
  // before the first frame than in the first seconds of play.
  void WarmUpNow();
  // The 3D programs (variant bits) a frame with these options can ask for,
  // in the warm-up's order: without the sun's shadows (a sunless frame, the
  // extra cameras), then the main view with them when they are on.
  static std::vector<int> WarmUpVariants(const RendererOptions& options);

  const RenderNotes& LastNotes() const { return notes_; }

  // Cache sizes, for tests and the frame-time overlay.
  size_t CachedTexts() const;
  size_t CachedPictures() const;

 private:
  ShadowMap* Shadows();
  // One step of the warm-up, drawn before a frame without a 3D view (the
  // splash, the menus) and then cleared by it: every kind of draw the game
  // makes later is made once, small, so that the driver compiles its
  // programs then (a software rasterizer compiles one for each new mix of
  // texture and state) and the first menu and mission frames do not stall.
  void WarmUpStep(const RenderFrame& frame, int w, int h);
  // The next 3D program to warm up, in the window or (`scaled`) in the
  // scaled view's target; -1 when none is left.
  int NextWarmUpVariant(bool* scaled) const;
  int warmUpStep_ = 0;                           // of the 2D steps
  unsigned warmedViews_ = 0, warmedScaled_ = 0;  // bit per 3D program

  std::unique_ptr<ScenePass> scene_;
  std::unique_ptr<OverlayPass> overlay_;
  std::unique_ptr<ShadowMap> shadowMap_;
  bool shadowsFailed_ = false;
  std::unique_ptr<SceneTarget> target_;
  RenderScale scale_;
  uint64_t lastFrame_ = 0;  // performance counter at the last Render
  RendererOptions options_;
  bool ok_ = false;
  std::string error_;
  int drawableW_ = 0, drawableH_ = 0;
  RenderNotes notes_;
  long picturesMade_ = 0, textsMade_ = 0;  // totals at the end of the last Render
};

}  // namespace eng::desktop
