#include "runtime/desktop/kept_view.h"

#include <utility>

namespace eng::desktop {
namespace {

constexpr const char* kVertex = R"(#version 300 es
out vec2 vUv;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vUv = p * 0.5 + 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// A plain lookup, which a software rasterizer copies on a fast path; the
// target is exactly the viewport's size, so every pixel lands on a texel.
constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uTex;
out vec4 oColor;
void main() { oColor = texture(uTex, vUv); }
)";

bool Same(const Rgba& a, const Rgba& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Everything of a camera but where it looks from: a change in any of these
// (a zoom, another clear colour, another camera at the same index) makes
// the kept picture wrong at once, not by a fraction of a pixel.
bool SameSettings(const DrawCamera& a, const DrawCamera& b) {
  return a.fovDegrees == b.fovDegrees && a.nearClip == b.nearClip && a.farClip == b.farClip &&
         Same(a.clear, b.clear) && a.sky == b.sky && Same(a.skyTop, b.skyTop) &&
         Same(a.skyHorizon, b.skyHorizon) && Same(a.fogColor, b.fogColor) &&
         a.fogStart == b.fogStart && a.fogEnd == b.fogEnd && a.orthoSize == b.orthoSize;
}

}  // namespace

KeptView::~KeptView() {
  for (Target* t : {&shown_, &next_}) {
    if (t->fbo) glDeleteFramebuffers(1, &t->fbo);
    if (t->color) glDeleteTextures(1, &t->color);
    if (t->depth) glDeleteRenderbuffers(1, &t->depth);
  }
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool KeptView::Allocate(Target& t, int width, int height) {
  if (!t.fbo) {
    glGenFramebuffers(1, &t.fbo);
    glGenTextures(1, &t.color);
    glGenRenderbuffers(1, &t.depth);
  }
  glBindTexture(GL_TEXTURE_2D, t.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return complete;
}

bool KeptView::Bind(Target& t, PixelRect rect) {
  if (failed_) return false;
  if (!vao_) {
    std::string error;
    if (!program_.Build(kVertex, kFragment, &error)) {
      failed_ = true;
      return false;
    }
    tex_ = program_.Uniform("uTex");
    glGenVertexArrays(1, &vao_);
  }
  if (rect.w != width_ || rect.h != height_) {
    if (!Allocate(shown_, rect.w, rect.h) || !Allocate(next_, rect.w, rect.h)) {
      failed_ = true;
      return false;
    }
    width_ = rect.w;
    height_ = rect.h;
    drawn_ = false;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  return true;
}

void KeptView::Step(ScenePass& scene, const DrawCamera& camera, const DrawLight& light,
                    const std::vector<DrawMesh>& meshes, PixelRect rect, long frame, int interval,
                    bool fast) {
  if (failed_ || rect.w <= 0 || rect.h <= 0) return;
  const bool due = interval <= 1 || !drawn_ || rect.w != rect_.w || rect.h != rect_.h ||
                   !SameSettings(camera, camera_) || shownFrame_ != frame - 1 ||
                   frame - drawnFrame_ >= interval;
  if (!due) return;
  // Into the target not shown last frame: the rasterizer may still be
  // copying from the one shown, and drawing into it would wait for that.
  if (!Bind(next_, rect)) return;
  scene.Draw(camera, light, meshes, PixelRect{0, 0, rect.w, rect.h}, nullptr, fast);
  const GLenum depth = GL_DEPTH_ATTACHMENT;
  glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, &depth);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  std::swap(shown_, next_);
  drawn_ = true;
  camera_ = camera;
  rect_ = rect;
  drawnFrame_ = frame;
}

bool KeptView::Ready(PixelRect rect) const {
  return !failed_ && drawn_ && rect.w == rect_.w && rect.h == rect_.h;
}

void KeptView::Present(PixelRect rect, long frame) {
  shownFrame_ = frame;
  glViewport(rect.x, rect.y, rect.w, rect.h);
  glEnable(GL_SCISSOR_TEST);
  glScissor(rect.x, rect.y, rect.w, rect.h);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glUseProgram(program_.Id());
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, shown_.color);
  glUniform1i(tex_, 0);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
}

}  // namespace eng::desktop
