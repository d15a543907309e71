/*
 * Collects 2D quads in memory and draws them in submission order with as few GL calls as their
 * textures allow. Begin sets the blend state and projection and empties the batch; Quad and
 * PlainQuad both go through Append, which adds vertices and extends or opens a run; Flush uploads
 * the vertices and draws the runs. End flushes what is left, and Append flushes early when the
 * batch is full. Init must have succeeded before Begin, with the GL context current.
 */
#include "runtime/desktop/sprite_batch.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace eng::desktop {
namespace {

// Shared by both programs; the fixed attribute locations let one vertex array serve them both.
constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uProjection * vec4(aPos, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 oColor;
void main() { oColor = texture(uTex, vUv) * vColor; }
)";

constexpr const char* kPlainFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 oColor;
void main() { oColor = vColor; }
)";

// 16-bit indices: 65536 / 4 quads per flush at most.
constexpr size_t kMaxQuads = 16000;

}  // namespace

SpriteBatch::~SpriteBatch() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
}

bool SpriteBatch::Init(std::string* error) {
  if (!program_.Build(kVertex, kFragment, error)) return false;
  if (!plain_.Build(kVertex, kPlainFragment, error)) return false;
  projection_ = program_.Uniform("uProjection");
  tex_ = program_.Uniform("uTex");
  plainProjection_ = plain_.Uniform("uProjection");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  std::vector<uint16_t> indices;
  indices.reserve(kMaxQuads * 6);
  // Two triangles per quad over its four corners: quad 2 gets 8, 9, 10 and 8, 10, 11. The last
  // index is 63999, which still fits 16 bits.
  for (size_t q = 0; q < kMaxQuads; ++q) {
    const uint16_t b = uint16_t(q * 4);
    indices.insert(indices.end(),
                   {b, uint16_t(b + 1), uint16_t(b + 2), b, uint16_t(b + 2), uint16_t(b + 3)});
  }
  // The vertex array records this binding, so it must be bound here; Flush then gets the indices
  // by binding vao_ alone.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)),
               indices.data(), GL_STATIC_DRAW);
  // Offsets 0, 8 and 16 follow the order of the fields in Vertex; change them together.
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(16));
  glBindVertexArray(0);
  return true;
}

void SpriteBatch::Begin(float width, float height) {
  // Bottom and top are swapped to make y grow downwards: pixel (0, 0) lands at clip (-1, 1).
  // Uniforms belong to a program, so both programs are given the matrix.
  const glm::mat4 projection = glm::ortho(0.f, width, height, 0.f, -1.f, 1.f);
  glUseProgram(plain_.Id());
  glUniformMatrix4fv(plainProjection_, 1, GL_FALSE, glm::value_ptr(projection));
  glUseProgram(program_.Id());
  glUniformMatrix4fv(projection_, 1, GL_FALSE, glm::value_ptr(projection));
  glActiveTexture(GL_TEXTURE0);
  glUniform1i(tex_, 0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Colours are premultiplied, so the source is added unscaled: half-transparent white is (0.5,
  // 0.5, 0.5, 0.5).
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  vertices_.clear();
  runs_.clear();
  width_ = width;
  height_ = height;
  pixels_ = texturedPixels_ = 0;
}

void SpriteBatch::Quad(GLuint texture, const glm::vec2 c[4], glm::vec4 uv, glm::vec4 color) {
  const glm::vec4 colors[4] = {color, color, color, color};
  Append(texture, c, uv, colors);
}

void SpriteBatch::PlainQuad(const glm::vec2 c[4], glm::vec4 top, glm::vec4 bottom) {
  const glm::vec4 colors[4] = {top, top, bottom, bottom};
  Append(0, c, {0, 0, 0, 0}, colors);
}

void SpriteBatch::Append(GLuint texture, const glm::vec2 c[4], glm::vec4 uv,
                         const glm::vec4 colors[4]) {
  // Beyond kMaxQuads there are no indices. Flushing empties the runs too, so firstQuad starts
  // again from 0.
  if (vertices_.size() / 4 >= kMaxQuads) Flush();
  glm::vec2 lo = c[0], hi = c[0];
  for (int i = 1; i < 4; ++i) {
    lo = glm::min(lo, c[i]);
    hi = glm::max(hi, c[i]);
  }
  // Clipping here serves the pixel counts alone; the vertices go in unclipped. A box from (-10, 0)
  // to (30, 20) counts 30 * 20 = 600 pixels.
  lo = glm::max(lo, glm::vec2(0));
  hi = glm::min(hi, glm::vec2(width_, height_));
  const long covered = hi.x > lo.x && hi.y > lo.y ? long((hi.x - lo.x) * (hi.y - lo.y)) : 0;
  pixels_ += covered;
  if (texture) texturedPixels_ += covered;
  const size_t quad = vertices_.size() / 4;
  // Only neighbouring quads merge, since overlapping ones must keep their order: textures A, A, B,
  // A make three runs, starting at quads 0, 2 and 3.
  if (runs_.empty() || runs_.back().texture != texture) runs_.push_back({texture, quad, 0});
  ++runs_.back().quads;
  const float u[4] = {uv.x, uv.z, uv.z, uv.x};
  const float v[4] = {uv.y, uv.y, uv.w, uv.w};
  for (int i = 0; i < 4; ++i) {
    const glm::vec4& k = colors[i];
    vertices_.push_back({c[i].x, c[i].y, u[i], v[i], k.r, k.g, k.b, k.a});
  }
}

void SpriteBatch::Flush() {
  if (vertices_.empty()) return;
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const size_t quads = vertices_.size() / 4;
  // Growth at least doubles the capacity: from 100, a batch of 130 quads makes it 200.
  if (quads > capacityQuads_) capacityQuads_ = std::max(quads, capacityQuads_ * 2);
  // A fresh store each time: the driver need not wait for the last frame's
  // draws to finish with the old one.
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacityQuads_ * 4 * sizeof(Vertex)), nullptr,
               GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertices_.size() * sizeof(Vertex)),
                  vertices_.data());
  // No program has the name 0, so the first run always selects its own.
  GLuint program = 0;
  for (const Run& run : runs_) {
    const GLuint wanted = run.texture ? program_.Id() : plain_.Id();
    if (wanted != program) glUseProgram(program = wanted);
    if (run.texture) glBindTexture(GL_TEXTURE_2D, run.texture);
    // The last argument is a byte offset into the index buffer: a run starting at quad 3 begins at
    // 3 * 6 * 2 = 36.
    glDrawElements(GL_TRIANGLES, GLsizei(run.quads * 6), GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(run.firstQuad * 6 * sizeof(uint16_t)));
  }
  vertices_.clear();
  runs_.clear();
}

// Depth test and face culling stay off as Begin left them; a 3D pass that follows must enable what
// it needs.
void SpriteBatch::End() {
  Flush();
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

}  // namespace eng::desktop
