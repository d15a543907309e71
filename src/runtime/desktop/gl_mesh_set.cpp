/*
 * Uploads a unit mesh the first time Get is asked for it and hands back the stored one after that.
 * A nonzero vao marks a slot as built, for Get and the destructor alike. Building and deleting
 * both need the GL context current.
 */
#include "runtime/desktop/gl_mesh_set.h"

#include <algorithm>
#include <cstddef>

#include "runtime/desktop/unit_meshes.h"

namespace eng::desktop {

GlMeshSet::~GlMeshSet() {
  for (GlMesh& m : meshes_) {
    if (!m.vao) continue;
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
}

const GlMesh& GlMeshSet::Get(MeshKind kind, int detail) {
  // Slots run by kind, then detail: kind 2 at detail 1 is 2 * 3 + 1 = 7.
  const size_t kindSlot = size_t(kind) < 6 ? size_t(kind) : 0;
  const size_t slot = kindSlot * 3 + size_t(std::clamp(detail, 0, 2));
  GlMesh& mesh = meshes_[slot];
  if (mesh.vao) return mesh;

  MeshData data = MakeUnitMesh(kind, detail);
  glGenVertexArrays(1, &mesh.vao);
  glGenBuffers(1, &mesh.vbo);
  glGenBuffers(1, &mesh.ibo);
  // Bound first, because the vertex array records the index buffer and the attribute pointers set
  // below.
  glBindVertexArray(mesh.vao);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(MeshVertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(uint16_t)),
               data.indices.data(), GL_STATIC_DRAW);
  const GLsizei stride = sizeof(MeshVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, px)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, nx)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, cap)));
  // Unbound so that a later index buffer binding elsewhere cannot replace this mesh's.
  glBindVertexArray(0);
  mesh.indexCount = GLsizei(data.indices.size());
  mesh.twoSided = data.twoSided;
  return mesh;
}

}  // namespace eng::desktop
