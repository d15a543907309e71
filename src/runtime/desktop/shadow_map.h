// Sun shadows: the casters' depth seen from the light, in a square box that
// follows the camera, so nearby figures and walls throw shadows on the
// ground. One extra depth-only pass per frame.
#pragma once

#include <GLES3/gl3.h>

#include <string>
#include <vector>

#include "runtime/desktop/gl_mesh_set.h"
#include "runtime/desktop/gl_shader.h"
#include "runtime/render_frame.h"

namespace eng::desktop {

struct ShadowInfo {
  GLuint depthTexture = 0;
  glm::mat4 worldToMap{1.f};  // world to shadow-map texture space (0..1 and depth)
  float texelWorld = 0;       // world size of one map texel, for the receiver offset
  float texelUv = 0;
};

class ShadowMap {
 public:
  ~ShadowMap();
  bool Init(int size, float halfExtent, std::string* error);

  // Draws the casters and returns what the scene pass needs to look the
  // shadows up. Leaves the framebuffer unbound and the viewport unset.
  ShadowInfo Render(const DrawCamera& camera, const DrawLight& light,
                    const std::vector<DrawMesh>& meshes, GlMeshSet& meshSet);
  GLuint DepthTexture() const { return depth_; }

 private:
  GlProgram program_;
  GLint mvp_ = -1, capsule_ = -1;
  GLuint fbo_ = 0, depth_ = 0;
  int size_ = 0;
  float halfExtent_ = 30;
};

}  // namespace eng::desktop
