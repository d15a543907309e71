/*
 * Checks the conversions between Euler angles and quaternions, and SmoothDamp. Angles are in
 * degrees, with x as pitch, y as yaw and z as roll. The conversions are tested by where they send
 * the forward axis, by a trip to angles and back, and by comparison with the plain product of
 * three turns.
 */
#include <gtest/gtest.h>

#include <cmath>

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
      {{0, 90, 0}, {1, 0, 0}},  // yaw right
      {{0, -90, 0}, {-1, 0, 0}},
      {{90, 0, 0}, {0, -1, 0}},  // positive pitch looks down
      {{-30, 0, 0}, {0, 0.5f, 0.8660254f}},
  };
  // Turning +z gives the view direction: pitch -30 raises it by sin 30 = 0.5 and leaves cos 30 =
  // 0.866 along z.
  for (const Case& c : cases) ExpectNear(eng::EulerToQuat(c.euler) * Vec3(0, 0, 1), c.forward);
}

TEST(Euler, ReadingBackGivesTheSameRotationInZeroTo360) {
  // Pitch stops short of 90, where yaw and roll turn about the same axis and cannot be told apart.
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
        // q and -q are the same rotation, hence the absolute value. The angles are not compared,
        // since yaw -350 has to come back as 10.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.f, 1e-4f) << pitch << " " << yaw << " " << roll;
      }
}

// Axes that do not turn are left out of the product; the result must be the
// full product's to the bit, zero signs included, since scene digests and
// saved poses print it.
TEST(Euler, TurnsAboutSomeAxesMatchTheFullProductExactly) {
  auto full = [](Vec3 d) {
    eng::Quat yaw = glm::angleAxis(glm::radians(d.y), Vec3(0, 1, 0));
    eng::Quat pitch = glm::angleAxis(glm::radians(d.x), Vec3(1, 0, 0));
    eng::Quat roll = glm::angleAxis(glm::radians(d.z), Vec3(0, 0, 1));
    // Roll acts first, then pitch, then yaw.
    return glm::normalize(yaw * pitch * roll);
  };
  const Vec3 cases[] = {{0, 0, 0},   {0, -30.5f, 0}, {47, 0, 0},  {0, 0, -12}, {-85, 0, 0},
                        {0, 180, 0}, {20, -110, 0},  {0, 35, 70}, {-15, 0, 8}, {33, 271, -44}};
  for (Vec3 d : cases) {
    const eng::Quat got = eng::EulerToQuat(d), want = full(d);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(got[i], want[i]) << d.x << " " << d.y << " " << d.z << " component " << i;
      // 0.0 == -0.0 holds, so EXPECT_EQ alone would miss a wrong zero sign.
      EXPECT_EQ(std::signbit(got[i]), std::signbit(want[i]))
          << d.x << " " << d.y << " " << d.z << " component " << i;
    }
  }
}

TEST(SmoothDamp, ReachesTheTargetWithoutOvershoot) {
  // The same v goes into each call, starting from rest; 200 steps of 0.02 make 4 in all, well
  // beyond the 0.3.
  float v = 0, x = 0;
  for (int i = 0; i < 200; ++i) {
    x = eng::SmoothDamp(x, 10.f, v, 0.3f, 0.02f);
    EXPECT_LE(x, 10.f + 1e-4f);
  }
  EXPECT_NEAR(x, 10.f, 1e-2f);
}

}  // namespace
