// The picture of an extra camera (the radar) kept in a target of its own:
// drawn anew only every few frames and copied into the window on every
// frame. On a software rasterizer on 2 cores the radar's meshes (the level,
// every figure's parts, the markers) cost about 2 ms a frame, for a picture
// a couple of hundred pixels across that moves a fraction of a pixel from
// one frame to the next.
#pragma once

#include <GLES3/gl3.h>

#include "runtime/desktop/gl_shader.h"
#include "runtime/desktop/scene_pass.h"
#include "runtime/render_frame.h"

namespace eng::desktop {

class KeptView {
 public:
  KeptView() = default;
  ~KeptView();
  KeptView(const KeptView&) = delete;
  KeptView& operator=(const KeptView&) = delete;

  // Whether the camera must be drawn anew at frame `frame` (the renderer's
  // count) into `rect` of the window: on every `interval`-th frame, and at
  // once when nothing kept would do: the first time, when the view's place
  // or size in the window changed, when its camera's settings other than
  // where it looks changed, or when it was not shown on the frame before.
  bool Due(const DrawCamera& camera, PixelRect rect, long frame, int interval) const;

  // Binds the view's own target, `rect.w` x `rect.h`, to draw the camera
  // into at (0, 0). False when the target cannot be made; the caller then
  // draws straight into the window.
  bool Begin(const DrawCamera& camera, PixelRect rect, long frame);

  // After drawing: drops the depth, which is not needed again (tiled GPUs
  // then never write it back), and binds the window.
  void End();

  // Whether there is a picture to show for this frame: drawn this frame, or
  // kept and not yet due.
  bool Ready(const DrawCamera& camera, PixelRect rect, long frame, int interval) const;

  // Copies the picture into `rect` of the window, pixel for pixel.
  void Present(PixelRect rect, long frame);

 private:
  bool Allocate(int width, int height);

  GLuint fbo_ = 0, color_ = 0, depth_ = 0, vao_ = 0;
  int width_ = 0, height_ = 0;
  GlProgram program_;
  GLint tex_ = -1;
  bool failed_ = false;

  // What the kept picture was drawn for.
  bool drawn_ = false;
  DrawCamera camera_;
  PixelRect rect_;
  long drawnFrame_ = 0, shownFrame_ = 0;
};

}  // namespace eng::desktop
