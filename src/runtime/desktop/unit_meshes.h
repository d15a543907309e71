// The six unit meshes every object is drawn with, all centred on the origin
// and one unit across: box, sphere (diameter 1), capsule and cylinder
// (diameter 1, height 1, along y), plane (x-z, facing +y) and quad (x-y,
// facing -z). Built once on the CPU, then uploaded.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/render_frame.h"

namespace eng::desktop {

struct MeshVertex {
  float px, py, pz;
  float nx, ny, nz;
  // Capsules only: +1 for the top cap, -1 for the bottom cap. The vertex
  // shader moves the caps apart so they stay round however tall the capsule
  // is scaled; 0 everywhere else.
  float cap;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint16_t> indices;  // triangles, counter-clockwise seen from outside
  bool twoSided = false;          // flat meshes are seen from both sides
};

// `detail` 0 is the full mesh; 1 and 2 are coarser versions of the round
// kinds for objects that cover few pixels (the box, plane and quad have one).
MeshData MakeUnitMesh(MeshKind kind, int detail = 0);

}  // namespace eng::desktop

namespace eng::desktop {

// The vertex shader's capsule uniform for a model matrix: how much to
// squash the caps along y and how far to move them apart so they stay
// hemispheres of the capsule's radius. (1, 0) leaves a mesh as it is.
glm::vec2 CapsuleShape(MeshKind kind, const glm::mat4& model);

// A sphere round a unit mesh (size 1, centred) under the model's linear
// part; the sum of the half axes also holds for sheared transforms.
float BoundingRadius(const glm::mat3& m);

// True when every face of the unit mesh under the model's linear part looks
// along a world axis: a box turned only by quarter turns (and scaled or
// mirrored), a plane or quad whose face does. One texture projection then
// shades it as the three blended ones would.
bool FacesAlongAxes(MeshKind kind, const glm::mat3& m);

}  // namespace eng::desktop
