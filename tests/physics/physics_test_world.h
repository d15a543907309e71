// A small level for the physics tests: a floor whose top is at y = 0,
// stretching from -10 to 10 on x and z.
#pragma once

#include <gtest/gtest.h>

#include "runtime/physics/physics_world.h"

namespace eng::phys::testing {

constexpr float kDt = 0.02f;
constexpr uint64_t kFloorUser = 1000;
const glm::quat kNoTurn(1, 0, 0, 0);

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    floor = world.AddStatic(Shape::MakeBox({10, 0.5f, 10}), {0, -0.5f, 0}, kNoTurn, 0, kFloorUser);
  }

  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.Step(kDt);
  }

  // A box standing on the floor, `height` tall.
  BodyId Block(glm::vec3 center, glm::vec3 half, uint64_t user, int layer = 0) {
    return world.AddStatic(Shape::MakeBox(half), center, kNoTurn, layer, user);
  }

  PhysicsWorld world;
  BodyId floor = 0;
};

}  // namespace eng::phys::testing
