#include "runtime/desktop/shadow_map.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "runtime/desktop/unit_meshes.h"

namespace eng::desktop {
namespace {

constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 2) in float aCap;
uniform mat4 uMvp;
uniform vec2 uCapsule;
void main() {
  vec3 p = aPos;
  p.y = p.y * uCapsule.x + aCap * uCapsule.y;
  gl_Position = uMvp * vec4(p, 1.0);
}
)";

constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// How far the light's eye sits back from the box centre, and the depth range.
constexpr float kLightBack = 120, kLightDepth = 260;

}  // namespace

ShadowMap::~ShadowMap() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (depth_) glDeleteTextures(1, &depth_);
}

bool ShadowMap::Init(int size, float halfExtent, std::string* error) {
  if (!program_.Build(kVertex, kFragment, error)) return false;
  mvp_ = program_.Uniform("uMvp");
  capsule_ = program_.Uniform("uCapsule");
  size_ = size;
  halfExtent_ = halfExtent;
  glGenTextures(1, &depth_);
  glBindTexture(GL_TEXTURE_2D, depth_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
  // Linear filtering on a compare texture gives 2x2 percentage-closer
  // filtering for free: soft shadow edges.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    if (error) *error = "the shadow map framebuffer is incomplete";
    return false;
  }
  return true;
}

ShadowInfo ShadowMap::Render(const DrawCamera& camera, const DrawLight& light,
                             const std::vector<DrawMesh>& meshes, GlMeshSet& meshSet) {
  glm::vec3 dir = light.direction;
  dir = glm::length(dir) > 1e-6f ? glm::normalize(dir) : glm::vec3(0, -1, 0);
  const glm::mat4 cameraWorld = glm::inverse(camera.view);
  const glm::vec3 eye(cameraWorld[3]);
  // The view flips z, so the camera's forward is its matrix's -z column.
  glm::vec3 forward = -glm::vec3(cameraWorld[2]);
  forward.y = 0;
  forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : glm::vec3(0, 0, 1);
  // Most of the box lies ahead of the camera, where the player looks.
  glm::vec3 centre = eye + forward * (halfExtent_ * 0.55f);

  const glm::vec3 up = std::fabs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  glm::mat4 lightView = glm::lookAt(centre - dir * kLightBack, centre, up);
  // Move the box in whole texels so shadow edges do not crawl as the camera moves.
  const float texel = 2 * halfExtent_ / float(size_);
  glm::vec4 origin = lightView * glm::vec4(0, 0, 0, 1);
  const glm::vec2 snap =
      glm::vec2(std::round(origin.x / texel), std::round(origin.y / texel)) * texel -
      glm::vec2(origin);
  lightView = glm::translate(glm::mat4(1.f), glm::vec3(snap, 0)) * lightView;
  const glm::mat4 lightProj =
      glm::ortho(-halfExtent_, halfExtent_, -halfExtent_, halfExtent_, 1.f, kLightDepth);
  const glm::mat4 lightViewProj = lightProj * lightView;

  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, size_, size_);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.f, 4.f);
  glUseProgram(program_.Id());
  int bound = -1;
  for (const DrawMesh& d : meshes) {
    // The weapon, glowing things and see-through things cast no shadow; nor
    // does the ground, which only receives (a plane, or a box that says so).
    if (d.overlay || !d.castsShadow || d.emissive >= 0.5f || d.color.a < 0.5f ||
        d.mesh == MeshKind::Plane)
      continue;
    // What lies wholly outside the map's box casts nothing into it: in a big
    // level most meshes would only cost their vertices and setup.
    const glm::vec3 c = lightView * d.model[3];
    const float r = BoundingRadius(glm::mat3(d.model));
    if (std::fabs(c.x) > halfExtent_ + r || std::fabs(c.y) > halfExtent_ + r || -c.z + r < 1 ||
        -c.z - r > kLightDepth)
      continue;
    const GlMesh& mesh = meshSet.Get(d.mesh, 1);
    if (int(d.mesh) != bound) {
      glBindVertexArray(mesh.vao);
      bound = int(d.mesh);
    }
    const glm::mat4 mvp = lightViewProj * d.model;
    glUniformMatrix4fv(mvp_, 1, GL_FALSE, glm::value_ptr(mvp));
    glUniform2fv(capsule_, 1, glm::value_ptr(CapsuleShape(d.mesh, d.model)));
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindVertexArray(0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);

  const glm::mat4 bias =
      glm::translate(glm::mat4(1.f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.f), glm::vec3(0.5f));
  ShadowInfo info;
  info.depthTexture = depth_;
  info.worldToMap = bias * lightViewProj;
  info.texelWorld = texel;
  info.texelUv = 1.f / float(size_);
  return info;
}

}  // namespace eng::desktop
