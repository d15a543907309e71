// The unit meshes on the GPU: one vertex array per kind, built on first use.
#pragma once

#include <GLES3/gl3.h>

#include <array>

#include "runtime/render_frame.h"

namespace eng::desktop {

struct GlMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  bool twoSided = false;
};

class GlMeshSet {
 public:
  GlMeshSet() = default;
  ~GlMeshSet();
  GlMeshSet(const GlMeshSet&) = delete;
  GlMeshSet& operator=(const GlMeshSet&) = delete;

  const GlMesh& Get(MeshKind kind, int detail = 0);

 private:
  std::array<GlMesh, 6 * 3> meshes_{};  // kind x detail
};

}  // namespace eng::desktop
