// The picture of an extra camera (the radar) kept in a target of its own:
// drawn anew only every few frames and copied into the window on every
// frame. On a software rasterizer the radar's meshes (the level, every
// figure's parts, the markers) cost a good part of a frame, for a picture a
// couple of hundred pixels across that moves a fraction of a pixel from one
// frame to the next.
#pragma once

#include <GLES3/gl3.h>

#include <vector>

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

  // Draws the camera anew, into `rect`'s size, when it is due at frame
  // `frame` (the renderer's count): on every `interval`-th frame, and at
  // once when nothing kept would do: the first time, when the view's size
  // in the window changed, when its camera's settings other than where it
  // looks changed, or when it was not shown on the frame before. Leaves the
  // window bound.
  void Step(ScenePass& scene, const DrawCamera& camera, const DrawLight& light,
            const std::vector<DrawMesh>& meshes, PixelRect rect, long frame, int interval,
            bool fast);

  // Whether there is a picture to show in `rect`: false when the targets
  // cannot be made (the caller then draws straight into the window).
  bool Ready(PixelRect rect) const;

  // Copies the shown picture into `rect` of the window, pixel for pixel.
  void Present(PixelRect rect, long frame);

 private:
  struct Target {
    GLuint fbo = 0, color = 0, depth = 0;
  };
  bool Allocate(Target& t, int width, int height);
  bool Bind(Target& t, PixelRect rect);
  Target shown_, next_;
  int width_ = 0, height_ = 0;
  GLuint vao_ = 0;
  GlProgram program_;
  GLint tex_ = -1;
  bool failed_ = false;

  bool drawn_ = false;  // `shown_` holds a picture
  DrawCamera camera_;   // what it was drawn for
  PixelRect rect_;
  long drawnFrame_ = 0, shownFrame_ = 0;
};

}  // namespace eng::desktop
