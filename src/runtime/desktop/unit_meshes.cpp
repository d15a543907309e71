/*
 * Builds each unit mesh in memory and measures how a model matrix stretches or turns one.
 * MakeUnitMesh turns the level of detail into a slice count and picks one generator, which adds
 * vertices through Add or Quad and pushes triangles in any winding. Each generator then calls
 * OrientOutward, which has to come after the last index is in. No state is kept between calls.
 * CapsuleShape and BoundingRadius rely on the meshes reaching half a unit from the origin along
 * each axis.
 */
#include "runtime/desktop/unit_meshes.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

namespace eng::desktop {
namespace {

constexpr float kPi = 3.14159265358979f;

// Indices are 16 bits wide, so a mesh must stay within 65536 vertices. The largest here, a capsule
// of 32 slices, has 18 rings of 33 vertices, 594 in all.
uint16_t Add(MeshData& m, glm::vec3 p, glm::vec3 n, float cap = 0) {
  m.vertices.push_back({p.x, p.y, p.z, n.x, n.y, n.z, cap});
  return uint16_t(m.vertices.size() - 1);
}

// Triangles are emitted in whatever order is convenient and then turned to
// face the way their vertex normals point, so every generator agrees.
void OrientOutward(MeshData& m) {
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const MeshVertex& a = m.vertices[m.indices[i]];
    const MeshVertex& b = m.vertices[m.indices[i + 1]];
    const MeshVertex& c = m.vertices[m.indices[i + 2]];
    glm::vec3 pa(a.px, a.py, a.pz), pb(b.px, b.py, b.pz), pc(c.px, c.py, c.pz);
    glm::vec3 n =
        glm::vec3(a.nx, a.ny, a.nz) + glm::vec3(b.nx, b.ny, b.nz) + glm::vec3(c.nx, c.ny, c.nz);
    // Only the sign matters, so neither the cross product nor the summed normal is normalised. A
    // triangle without area gives zero and keeps the order it was emitted in.
    if (glm::dot(glm::cross(pb - pa, pc - pa), n) < 0)
      std::swap(m.indices[i + 1], m.indices[i + 2]);
  }
}

// u and v are whole edges, not half ones. Each quad gets four vertices of its own, so faces that
// meet at an edge keep separate normals and the edge stays sharp.
void Quad(MeshData& m, glm::vec3 centre, glm::vec3 u, glm::vec3 v, glm::vec3 n) {
  uint16_t a = Add(m, centre - u * 0.5f - v * 0.5f, n);
  uint16_t b = Add(m, centre + u * 0.5f - v * 0.5f, n);
  uint16_t c = Add(m, centre + u * 0.5f + v * 0.5f, n);
  uint16_t d = Add(m, centre - u * 0.5f + v * 0.5f, n);
  m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

MeshData Box() {
  MeshData m;
  const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int i = 0; i < 3; ++i) {
    // The axes rotate: for i = 1 the normal is y, u is z and v is x.
    glm::vec3 n = axes[i], u = axes[(i + 1) % 3], v = axes[(i + 2) % 3];
    Quad(m, n * 0.5f, u, v, n);
    Quad(m, -n * 0.5f, u, v, -n);
  }
  OrientOutward(m);
  return m;
}

// Rings of latitude from the north pole (theta 0) to the south pole (pi).
// A capsule splits at the equator: the ring there is doubled, one copy per
// cap, and a band of quads joins them into the straight middle.
MeshData Sphere(bool capsule, int slices) {
  MeshData m;
  // The count must be even for a ring to fall exactly on the equator: 8 slices give 4 stacks, with
  // the equator at s = 2.
  const int stacks = slices / 2;
  std::vector<std::vector<uint16_t>> rings;
  for (int s = 0; s <= stacks; ++s) {
    const float theta = kPi * float(s) / float(stacks);
    const int copies = capsule && s == stacks / 2 ? 2 : 1;
    for (int copy = 0; copy < copies; ++copy) {
      const float cap = !capsule                                             ? 0.f
                        : (s < stacks / 2 || (s == stacks / 2 && copy == 0)) ? 1.f
                                                                             : -1.f;
      std::vector<uint16_t> ring;
      // The last vertex repeats the first one's place, so the quads below can use k + 1 without
      // wrapping round.
      for (int k = 0; k <= slices; ++k) {
        const float phi = 2 * kPi * float(k) / float(slices);
        glm::vec3 n(std::sin(theta) * std::cos(phi), std::cos(theta),
                    std::sin(theta) * std::sin(phi));
        ring.push_back(Add(m, n * 0.5f, n, cap));
      }
      rings.push_back(std::move(ring));
    }
  }
  for (size_t r = 0; r + 1 < rings.size(); ++r) {
    for (int k = 0; k < slices; ++k) {
      uint16_t a = rings[r][k], b = rings[r][k + 1], c = rings[r + 1][k + 1], d = rings[r + 1][k];
      // This order already faces outward, and a capsule depends on it: its two equator rings
      // coincide here, so the band between them has no area and OrientOutward cannot correct it.
      m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
    }
  }
  OrientOutward(m);
  return m;
}

MeshData Cylinder(int slices) {
  MeshData m;
  for (int k = 0; k < slices; ++k) {
    const float p0 = 2 * kPi * float(k) / float(slices),
                p1 = 2 * kPi * float(k + 1) / float(slices);
    glm::vec3 n0(std::cos(p0), 0, std::sin(p0)), n1(std::cos(p1), 0, std::sin(p1));
    uint16_t a = Add(m, n0 * 0.5f + glm::vec3(0, 0.5f, 0), n0);
    uint16_t b = Add(m, n1 * 0.5f + glm::vec3(0, 0.5f, 0), n1);
    uint16_t c = Add(m, n1 * 0.5f - glm::vec3(0, 0.5f, 0), n1);
    uint16_t d = Add(m, n0 * 0.5f - glm::vec3(0, 0.5f, 0), n0);
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
  }
  for (float y : {0.5f, -0.5f}) {
    glm::vec3 n(0, y > 0 ? 1 : -1, 0);
    uint16_t centre = Add(m, {0, y, 0}, n);
    for (int k = 0; k < slices; ++k) {
      const float p0 = 2 * kPi * float(k) / float(slices),
                  p1 = 2 * kPi * float(k + 1) / float(slices);
      // The rim is added again with vertical normals, because the side's vertices carry horizontal
      // ones.
      uint16_t a = Add(m, {0.5f * std::cos(p0), y, 0.5f * std::sin(p0)}, n);
      uint16_t b = Add(m, {0.5f * std::cos(p1), y, 0.5f * std::sin(p1)}, n);
      m.indices.insert(m.indices.end(), {centre, a, b});
    }
  }
  OrientOutward(m);
  return m;
}

MeshData Flat(glm::vec3 u, glm::vec3 v, glm::vec3 n) {
  MeshData m;
  Quad(m, {0, 0, 0}, u, v, n);
  OrientOutward(m);
  m.twoSided = true;
  return m;
}

}  // namespace

MeshData MakeUnitMesh(MeshKind kind, int detail) {
  // Sphere needs these counts to be multiples of four. A negative detail counts as 0, and anything
  // above 2 as 2.
  const int slices = detail <= 0 ? 32 : detail == 1 ? 16 : 8;
  switch (kind) {
    case MeshKind::Box:
      return Box();
    case MeshKind::Sphere:
      return Sphere(false, slices);
    case MeshKind::Capsule:
      return Sphere(true, slices);
    case MeshKind::Cylinder:
      return Cylinder(slices);
    case MeshKind::Plane:
      return Flat({1, 0, 0}, {0, 0, 1}, {0, 1, 0});
    case MeshKind::Quad:
      return Flat({1, 0, 0}, {0, 1, 0}, {0, 0, -1});
  }
  // Reached only by a value outside the enum.
  return Box();
}

}  // namespace eng::desktop

namespace eng::desktop {

glm::vec2 CapsuleShape(MeshKind kind, const glm::mat4& model) {
  if (kind != MeshKind::Capsule) return {1, 0};
  const glm::mat3 m3(model);
  const float across = std::max(glm::length(m3[0]), glm::length(m3[2]));
  const float tall = glm::length(m3[1]);
  // Scaled by (1, 3, 1), s is 1/3 and the shift is 1/3. A cap 1/6 high then becomes 1/2 in the
  // world, its radius, and its tip stays at 1/6 + 1/3 = 1/2. A capsule no taller than wide gets
  // (1, 0), which also avoids dividing by zero.
  const float s = tall > across ? across / tall : 1.f;
  return {s, 0.5f - 0.5f * s};
}

float BoundingRadius(const glm::mat3& m) {
  // A point of the mesh is a sum of the columns, each times at most a half, so its length cannot
  // exceed this. It is a bound, not a tight fit: a box scaled by (2, 4, 4) gets 5 where its corner
  // lies at 3.
  return 0.5f * (glm::length(m[0]) + glm::length(m[1]) + glm::length(m[2]));
}

namespace {

bool AlongAnAxis(const glm::vec3& v) {
  const glm::vec3 a = glm::abs(v);
  const float largest = std::max({a.x, a.y, a.z});
  // The sum exceeds the largest component by the other two, so this allows them only a
  // hundred-thousandth of it. A zero vector has no direction and fails, as happens for a box
  // flattened to no thickness.
  return largest > 0 && a.x + a.y + a.z <= largest * (1 + 1e-5f);
}

}  // namespace

bool FacesAlongAxes(MeshKind kind, const glm::mat3& m) {
  // A face's normal is the cross product of the two axes it spans, which
  // holds for a flattened mesh too (a plane scaled to no thickness).
  const glm::vec3 x = glm::cross(m[1], m[2]), y = glm::cross(m[2], m[0]),
                  z = glm::cross(m[0], m[1]);
  switch (kind) {
    case MeshKind::Box:
      return AlongAnAxis(x) && AlongAnAxis(y) && AlongAnAxis(z);
    case MeshKind::Plane:
      return AlongAnAxis(y);
    case MeshKind::Quad:
      return AlongAnAxis(z);
    default:
      return false;  // round meshes face every way
  }
}

}  // namespace eng::desktop
