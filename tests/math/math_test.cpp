#include <gtest/gtest.h>

#include "platform/math.h"

namespace {

using eng::Vec3;

void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Euler, AnglesTurnTheViewAsAFirstPersonCameraExpects) {
  struct Case {
    Vec3 euler;
    Vec3 forward;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 1}},
      {{0, 90, 0}, {1, 0, 0}},        // yaw right
      {{0, -90, 0}, {-1, 0, 0}},
      {{90, 0, 0}, {0, -1, 0}},       // positive pitch looks down
      {{-30, 0, 0}, {0, 0.5f, 0.8660254f}},
  };
  for (const Case& c : cases) ExpectNear(eng::EulerToQuat(c.euler) * Vec3(0, 0, 1), c.forward);
}

TEST(Euler, ReadingBackGivesTheSameRotationInZeroTo360) {
  for (float pitch = -85; pitch <= 85; pitch += 17)
    for (float yaw = -350; yaw <= 350; yaw += 70)
      for (float roll = -40; roll <= 40; roll += 40) {
        eng::Quat q = eng::EulerToQuat({pitch, yaw, roll});
        Vec3 e = eng::QuatToEuler(q);
        for (float a : {e.x, e.y, e.z}) {
          EXPECT_GE(a, 0.f);
          EXPECT_LT(a, 360.f);
        }
        eng::Quat back = eng::EulerToQuat(e);
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.f, 1e-4f) << pitch << " " << yaw << " " << roll;
      }
}

TEST(SmoothDamp, ReachesTheTargetWithoutOvershoot) {
  float v = 0, x = 0;
  for (int i = 0; i < 200; ++i) {
    x = eng::SmoothDamp(x, 10.f, v, 0.3f, 0.02f);
    EXPECT_LE(x, 10.f + 1e-4f);
  }
  EXPECT_NEAR(x, 10.f, 1e-2f);
}

}  // namespace
