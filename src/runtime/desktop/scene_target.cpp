/*
 * Renders a frame into an offscreen colour texture with a depth buffer, then stretches that
 * texture over the window. Begin makes the GL objects on first use, reallocates storage when the
 * size changes and leaves the framebuffer bound for drawing. Present belongs after a Begin that
 * returned true, since it reads the framebuffer left bound there. All of it needs the GL context
 * current.
 */
#include "runtime/desktop/scene_target.h"

namespace eng::desktop {
namespace {

// One oversized triangle, made without vertex buffers: corners (-1,-1), (3,-1), (-1,3) give vUv
// (0,0), (2,0), (0,2), so the visible part spans exactly 0 to 1.
constexpr const char* kVertex = R"(#version 300 es
out vec2 vUv;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vUv = p * 0.5 + 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Nothing but the lookup: on a software rasterizer anything more (a clamp
// of the coordinate) doubles the cost of the pass. Mesa 22.3's fast path
// for plain screen-aligned drawing is not taken even so: it takes no
// shader that reads a texture, and no target with a depth buffer.
constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uTex;
out vec4 oColor;
void main() { oColor = texture(uTex, vUv); }
)";

}  // namespace

SceneTarget::~SceneTarget() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteTextures(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool SceneTarget::BuildProgram() {
  std::string error;
  if (!program_.Build(kVertex, kFragment, &error)) return false;
  tex_ = program_.Uniform("uTex");
  glGenVertexArrays(1, &vao_);
  return true;
}

bool SceneTarget::Allocate(int width, int height) {
  if (!fbo_) {
    glGenFramebuffers(1, &fbo_);
    glGenTextures(1, &color_);
    glGenRenderbuffers(1, &depth_);
  }
  glBindTexture(GL_TEXTURE_2D, color_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The texture has one level; GL's default minifying filter expects mipmaps and would leave it
  // incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // The size is recorded only on success, so width_ and height_ describe storage that can be drawn
  // into.
  if (!complete) return false;
  width_ = width;
  height_ = height;
  return true;
}

bool SceneTarget::Begin(int width, int height) {
  // A failed build or allocation is final, while an empty size only skips this call.
  if (failed_ || width <= 0 || height <= 0) return false;
  // BuildProgram makes vao_ last, so a nonzero vao_ also means the program is built.
  if (!vao_ && !BuildProgram()) {
    failed_ = true;
    return false;
  }
  if (width != width_ || height != height_) {
    if (!Allocate(width, height)) {
      failed_ = true;
      return false;
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  return true;
}

void SceneTarget::Present(int windowW, int windowH) {
  const GLenum depth = GL_DEPTH_ATTACHMENT;
  // Must come before the unbind, as it acts on the bound framebuffer; the depth values are not
  // needed once the scene is drawn.
  glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, &depth);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, windowW, windowH);
  // These states are not restored, so later drawing has to set its own.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glUseProgram(program_.Id());
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, color_);
  glUniform1i(tex_, 0);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

}  // namespace eng::desktop
