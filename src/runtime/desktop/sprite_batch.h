// Textured quads for the 2D overlay, gathered for the whole overlay and
// uploaded once at the end, then drawn as one call per run of quads that
// share a texture: a whole menu costs one buffer upload and a handful of
// draws. (Rewriting a buffer that earlier draws of the same frame still
// read makes a driver wait for them; a software rasterizer then stalls.)
// Plain quads (fills, unframed bands) have no texture and are drawn by a
// program that only blends their colour: on a software rasterizer the
// texture lookup is most of a blended pixel's cost.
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
  // A quad of colour alone, blending from `top` (corners 0 and 1) to
  // `bottom` (corners 2 and 3); both premultiplied.
  void PlainQuad(const glm::vec2 corners[4], glm::vec4 top, glm::vec4 bottom);
  void End();

  // Blended pixels the quads since Begin cover (their boxes inside the
  // window), all and those looked up from a texture: for the frame log.
  long Pixels() const { return pixels_; }
  long TexturedPixels() const { return texturedPixels_; }

 private:
  struct Vertex {
    float x, y, u, v;
    float r, g, b, a;
  };
  struct Run {
    GLuint texture;  // 0: plain colour
    size_t firstQuad, quads;
  };
  void Flush();

  void Append(GLuint texture, const glm::vec2 corners[4], glm::vec4 uv, const glm::vec4 colors[4]);

  GlProgram program_, plain_;
  GLint projection_ = -1, tex_ = -1, plainProjection_ = -1;
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  size_t capacityQuads_ = 0;
  std::vector<Vertex> vertices_;
  std::vector<Run> runs_;
  float width_ = 0, height_ = 0;
  long pixels_ = 0, texturedPixels_ = 0;
};

}  // namespace eng::desktop
