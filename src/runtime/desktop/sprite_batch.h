// Textured quads for the 2D overlay, batched into one buffer and flushed
// whenever the texture changes, so a whole menu costs a handful of draws.
#pragma once

#include <GLES3/gl3.h>

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "runtime/desktop/gl_shader.h"

namespace eng::desktop {

class SpriteBatch {
 public:
  bool Init(std::string* error);
  ~SpriteBatch();

  // Coordinates are window pixels with the origin at the top left.
  void Begin(float width, float height);
  // Corners in order top-left, top-right, bottom-right, bottom-left; `uv`
  // is u0, v0, u1, v1; `color` premultiplied.
  void Quad(GLuint texture, const glm::vec2 corners[4], glm::vec4 uv, glm::vec4 color);
  void End();

 private:
  struct Vertex {
    float x, y, u, v;
    float r, g, b, a;
  };
  void Flush();

  GlProgram program_;
  GLint projection_ = -1, tex_ = -1;
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  size_t capacityQuads_ = 0;
  std::vector<Vertex> vertices_;
  GLuint texture_ = 0;
};

}  // namespace eng::desktop
