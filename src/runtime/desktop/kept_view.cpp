/*
 * Keeps a camera's picture in an offscreen colour texture and copies it to the window with one
 * triangle. When Due says so, the caller draws between Begin and End, then calls Present if Ready
 * agrees. Begin records the camera, rectangle and frame that Due later compares against, and
 * Present records the frame shown, so a gap in showing forces a redraw.
 */
#include "runtime/desktop/kept_view.h"

namespace eng::desktop {
namespace {

// The three vertices come from gl_VertexID alone: (-1, -1), (3, -1) and (-1, 3). That triangle
// covers the whole clip square, and vUv runs from 0 to 1 across the visible part.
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

bool SameRect(PixelRect a, PixelRect b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

}  // namespace

// Needs the GL context that made these objects to be current still.
KeptView::~KeptView() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteTextures(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool KeptView::Due(const DrawCamera& camera, PixelRect rect, long frame, int interval) const {
  if (!drawn_ || !SameRect(rect, rect_) || !SameSettings(camera, camera_)) return true;
  // A picture that skipped a frame may be long out of date, whatever the interval says.
  if (shownFrame_ != frame - 1) return true;
  // Drawn at frame 10 with an interval of 3, the picture is reused at 11 and 12 and due at 13.
  return frame - drawnFrame_ >= interval;
}

// Keeps the same GL names across resizes and only replaces their storage. The size is recorded
// only once the framebuffer is complete.
bool KeptView::Allocate(int width, int height) {
  if (!fbo_) {
    glGenFramebuffers(1, &fbo_);
    glGenTextures(1, &color_);
    glGenRenderbuffers(1, &depth_);
  }
  glBindTexture(GL_TEXTURE_2D, color_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The default minifying filter expects mipmaps, which this texture lacks; without this line it
  // could not be sampled.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) return false;
  width_ = width;
  height_ = height;
  return true;
}

bool KeptView::Begin(const DrawCamera& camera, PixelRect rect, long frame) {
  // An empty rectangle is refused for this call only, while a failed build or allocation sets
  // failed_ and is never retried.
  if (failed_ || rect.w <= 0 || rect.h <= 0) return false;
  // vao_ doubles as the mark that the program is built.
  if (!vao_) {
    std::string error;
    if (!program_.Build(kVertex, kFragment, &error)) {
      failed_ = true;
      return false;
    }
    tex_ = program_.Uniform("uTex");
    glGenVertexArrays(1, &vao_);
  }
  if ((rect.w != width_ || rect.h != height_) && !Allocate(rect.w, rect.h)) {
    failed_ = true;
    return false;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  // Recorded before anything is drawn: from here on Due and Ready take the picture as made, so the
  // caller must finish it.
  drawn_ = true;
  camera_ = camera;
  rect_ = rect;
  drawnFrame_ = frame;
  return true;
}

void KeptView::End() {
  const GLenum depth = GL_DEPTH_ATTACHMENT;
  // Must come before the window is bound, since it acts on the bound framebuffer.
  glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, &depth);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool KeptView::Ready(const DrawCamera& camera, PixelRect rect, long frame, int interval) const {
  // The frame test comes first because Due may still say true right after a redraw: on the first
  // one, shownFrame_ is not yet the frame before.
  return !failed_ && drawn_ && (drawnFrame_ == frame || !Due(camera, rect, frame, interval));
}

// Leaves depth test, blending and culling off and the viewport on `rect`; later passes must set
// what they need.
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
  glBindTexture(GL_TEXTURE_2D, color_);
  glUniform1i(tex_, 0);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
}

}  // namespace eng::desktop
