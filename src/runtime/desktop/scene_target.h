// An offscreen colour + depth target the 3D view is drawn into at a
// fraction of the window's resolution, then stretched over the window with
// linear filtering. The HUD is drawn afterwards at full resolution, so text
// and buttons stay sharp while the world costs a quarter of the pixels at
// half scale.
#pragma once

#include <GLES3/gl3.h>

#include <string>

#include "runtime/desktop/gl_shader.h"

namespace eng::desktop {

class SceneTarget {
 public:
  SceneTarget() = default;
  ~SceneTarget();
  SceneTarget(const SceneTarget&) = delete;
  SceneTarget& operator=(const SceneTarget&) = delete;

  // Binds the target for drawing a `width` x `height` view; the target is
  // remade when the size changes (the scale moves every few dozen frames at
  // most). False when the framebuffer cannot be made; the caller then draws
  // straight into the window.
  bool Begin(int width, int height);
  // Drops the depth buffer (tiled GPUs then never write it back), binds the
  // window and stretches the view over `windowW` x `windowH`.
  void Present(int windowW, int windowH);

  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  bool Allocate(int width, int height);
  bool BuildProgram();

  GLuint fbo_ = 0, color_ = 0, depth_ = 0, vao_ = 0;
  int width_ = 0, height_ = 0;
  GlProgram program_;
  GLint tex_ = -1;
  bool failed_ = false;
};

}  // namespace eng::desktop
