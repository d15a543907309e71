#include "runtime/desktop/unit_meshes.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace eng {

// Found by argument lookup, so it lives beside MeshKind rather than in the
// file's own unnamed namespace.
void PrintTo(MeshKind kind, std::ostream* os) {
  static const char* const kNames[] = {"Box", "Sphere", "Capsule", "Cylinder", "Plane", "Quad"};
  *os << kNames[int(kind)];
}

}  // namespace eng

namespace eng::desktop {
namespace {

class UnitMeshTest : public ::testing::TestWithParam<MeshKind> {};

// Back faces are culled, so a triangle wound the wrong way is a hole in the
// world: every triangle must turn its front to where its normals point.
TEST_P(UnitMeshTest, TrianglesFaceOutward) {
  const MeshData m = MakeUnitMesh(GetParam());
  ASSERT_FALSE(m.indices.empty());
  ASSERT_EQ(m.indices.size() % 3, 0u);
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    const MeshVertex& a = m.vertices.at(m.indices[i]);
    const MeshVertex& b = m.vertices.at(m.indices[i + 1]);
    const MeshVertex& c = m.vertices.at(m.indices[i + 2]);
    const glm::vec3 pa(a.px, a.py, a.pz), pb(b.px, b.py, b.pz), pc(c.px, c.py, c.pz);
    const glm::vec3 face = glm::cross(pb - pa, pc - pa);
    if (glm::length(face) < 1e-9f) continue;  // pole slivers
    const glm::vec3 n(a.nx + b.nx + c.nx, a.ny + b.ny + c.ny, a.nz + b.nz + c.nz);
    EXPECT_GT(glm::dot(face, n), 0) << "triangle " << i / 3;
  }
}

// Sizes in the scenes are the object's extent, so each mesh must span
// exactly one unit on the axes it has.
TEST_P(UnitMeshTest, SpansOneUnitCentred) {
  const MeshData m = MakeUnitMesh(GetParam());
  glm::vec3 lo(1e9f), hi(-1e9f);
  for (const MeshVertex& v : m.vertices) {
    lo = glm::min(lo, glm::vec3(v.px, v.py, v.pz));
    hi = glm::max(hi, glm::vec3(v.px, v.py, v.pz));
    EXPECT_NEAR(glm::length(glm::vec3(v.nx, v.ny, v.nz)), 1.f, 1e-4f);
  }
  const bool flatY = GetParam() == MeshKind::Plane, flatZ = GetParam() == MeshKind::Quad;
  EXPECT_NEAR(hi.x - lo.x, 1.f, 1e-4f);
  EXPECT_NEAR(hi.y - lo.y, flatY ? 0.f : 1.f, 1e-4f);
  EXPECT_NEAR(hi.z - lo.z, flatZ ? 0.f : 1.f, 1e-4f);
  EXPECT_NEAR(hi.x + lo.x, 0.f, 1e-4f);
  EXPECT_NEAR(hi.y + lo.y, 0.f, 1e-4f);
}

std::string KindName(const ::testing::TestParamInfo<MeshKind>& info) {
  return ::testing::PrintToString(info.param);
}

INSTANTIATE_TEST_SUITE_P(AllKinds, UnitMeshTest,
                         ::testing::Values(MeshKind::Box, MeshKind::Sphere, MeshKind::Capsule,
                                           MeshKind::Cylinder, MeshKind::Plane, MeshKind::Quad),
                         KindName);

TEST(CapsuleMesh, OnlyTheCapsuleMarksItsCaps) {
  const MeshData capsule = MakeUnitMesh(MeshKind::Capsule);
  int top = 0, bottom = 0;
  for (const MeshVertex& v : capsule.vertices) {
    if (v.cap > 0) {
      EXPECT_GE(v.py, -1e-6f);
      ++top;
    }
    if (v.cap < 0) {
      EXPECT_LE(v.py, 1e-6f);
      ++bottom;
    }
  }
  EXPECT_EQ(top, bottom);
  EXPECT_GT(top, 0);
  for (const MeshVertex& v : MakeUnitMesh(MeshKind::Sphere).vertices) EXPECT_EQ(v.cap, 0.f);
}

// One texture projection instead of three is only right when every face
// looks along a world axis: the test looks at the mesh's own normals under
// each transform, so a turned box drawn with seams would show here.
TEST_P(UnitMeshTest, OneProjectionOnlyWhereEveryFaceLooksAlongAnAxis) {
  const MeshKind kind = GetParam();
  const bool flat = kind == MeshKind::Box || kind == MeshKind::Plane || kind == MeshKind::Quad;
  // A plane or quad turned about its own normal still faces the same way.
  const bool turnsAboutItsNormal = kind == MeshKind::Plane;
  const glm::mat4 scale = glm::scale(glm::mat4(1.f), glm::vec3(4, 0.5f, 12));
  struct Case {
    const char* name;
    glm::mat4 model;
    bool alongAxes;  // for a box, and a quad; a plane also when turned about y only
    bool aboutY = false;
  };
  const Case cases[] = {
      {"scaled", scale, true},
      {"a quarter turn about y", glm::rotate(scale, glm::radians(90.f), {0, 1, 0}), true},
      {"half a turn about x", glm::rotate(scale, glm::radians(180.f), {1, 0, 0}), true},
      {"mirrored", glm::scale(scale, {-1, 1, 1}), true},
      {"30 degrees about y", glm::rotate(scale, glm::radians(30.f), {0, 1, 0}), false, true},
      {"tilted a little", glm::rotate(scale, glm::radians(5.f), {1, 0, 1}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const glm::mat3 m(c.model);
    const glm::mat3 normalMat = glm::transpose(glm::inverse(m));
    bool everyNormalAlongAnAxis = true;
    for (const MeshVertex& v : MakeUnitMesh(kind).vertices) {
      const glm::vec3 n = glm::abs(glm::normalize(normalMat * glm::vec3(v.nx, v.ny, v.nz)));
      if (std::max({n.x, n.y, n.z}) < 1 - 1e-5f) everyNormalAlongAnAxis = false;
    }
    const bool expected = flat && (c.alongAxes || (c.aboutY && turnsAboutItsNormal));
    EXPECT_EQ(everyNormalAlongAnAxis, expected);
    EXPECT_EQ(FacesAlongAxes(kind, m), expected);
  }
}

}  // namespace
}  // namespace eng::desktop
