/*
 * Checks two pieces of box geometry: the axis-aligned bounds of a transformed unit box, and
 * whether one box completely hides another from an eye point. Partly covered, nearer and
 * intersecting boxes are expected to count as visible. Sizes are in metres with y up.
 */
#include "runtime/desktop/occluders.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace eng::desktop {
namespace {

Bounds Box(glm::vec3 centre, glm::vec3 size) {
  return {centre - size * 0.5f, centre + size * 0.5f};
}

TEST(Occluders, WorldBoundsHoldTheTurnedAndScaledUnitBox) {
  // Applied right to left: the box is scaled to 4 x 2 x 1, a quarter turn about y swaps its x and
  // z extents, then its centre moves to (1, 2, 3). That gives x from 0.5 to 1.5 and z from 1 to 5.
  const glm::mat4 model = glm::translate(glm::mat4(1), {1, 2, 3}) *
                          glm::rotate(glm::mat4(1), glm::radians(90.f), {0, 1, 0}) *
                          glm::scale(glm::mat4(1), {4, 2, 1});
  const Bounds b = WorldBounds(model);
  EXPECT_NEAR(b.min.x, 0.5f, 1e-5f);
  EXPECT_NEAR(b.max.x, 1.5f, 1e-5f);
  EXPECT_NEAR(b.min.z, 1.f, 1e-5f);
  EXPECT_NEAR(b.max.z, 5.f, 1e-5f);
  EXPECT_NEAR(b.max.y - b.min.y, 2.f, 1e-5f);
  // Turned by 45 degrees, the box round it is wider than the box.
  const Bounds t = WorldBounds(glm::rotate(glm::mat4(1), glm::radians(45.f), {0, 1, 0}));
  EXPECT_NEAR(t.max.x, 0.7071f, 1e-4f);
}

TEST(Occluders, OnlyWhatEveryLineFromTheEyeMeetsTheWallIsHidden) {
  // A wall 10 m across, 3 m high and 0.3 m thick, 5 m in front of the eye
  // (eye at 1.7 m, looking along +z).
  const Bounds wall = Box({0, 1.5f, 5}, {10, 3, 0.3f});
  const glm::vec3 eye(0, 1.7f, 0);
  struct Case {
    const char* what;
    Bounds box;
    bool hidden;
  };
  // The wall's near corner at x = 5, z = 4.85 sets the sideways limit, a slope of about 1.03. The
  // box at x = 6 reaches 6.3 / 7.7 = 0.82 and is covered; the one at x = 9 starts at 8.7 / 8.3 =
  // 1.05 and is not.
  const Case cases[] = {
      {"a soldier behind the wall", Box({0, 0.9f, 8}, {0.6f, 1.8f, 0.6f}), true},
      {"far behind it, under its top edge", Box({0, 1, 40}, {2, 2, 2}), true},
      {"taller than the wall where it stands", Box({0, 2.5f, 8}, {0.6f, 5, 0.6f}), false},
      {"beside its end", Box({9, 0.9f, 8}, {0.6f, 1.8f, 0.6f}), false},
      {"round its end, still behind it", Box({6, 0.9f, 8}, {0.6f, 1.8f, 0.6f}), true},
      {"in front of it", Box({0, 0.9f, 3}, {0.6f, 1.8f, 0.6f}), false},
      {"through it", Box({0, 0.9f, 5}, {0.6f, 1.8f, 2}), false},
      {"touching its back face", Box({0, 0.9f, 5.45f}, {0.6f, 1.8f, 0.3f}), true},
      {"behind the eye", Box({0, 0.9f, -8}, {0.6f, 1.8f, 0.6f}), false},
      {"the ground behind it, wider than it", Box({0, -0.5f, 30}, {40, 1, 30}), false},
  };
  for (const Case& c : cases) EXPECT_EQ(HiddenBehind(wall, c.box, eye), c.hidden) << c.what;
}

TEST(Occluders, AnEyeOverOrInsideTheBoxSeesPastIt) {
  const Bounds wall = Box({0, 1.5f, 5}, {10, 3, 0.3f});
  const Bounds soldier = Box({0, 0.9f, 8}, {0.6f, 1.8f, 0.6f});
  EXPECT_FALSE(HiddenBehind(wall, soldier, {0, 4, 4})) << "from above the wall";
  EXPECT_FALSE(HiddenBehind(wall, soldier, {0, 1.5f, 5})) << "from inside it";
  // The wall's near face is at z = 4.85: 0.15 m from this eye, beyond the 0.1 m near distance, but
  // only 0.05 m from the next.
  EXPECT_TRUE(HiddenBehind(wall, soldier, {0, 1.7f, 4.7f}, 0.1f));
  EXPECT_FALSE(HiddenBehind(wall, soldier, {0, 1.7f, 4.8f}, 0.1f)) << "closer than the near plane";
  // The eye above the ground: the ground's top face hides only what is under it.
  const Bounds ground = Box({0, -0.5f, 0}, {200, 1, 200});
  EXPECT_FALSE(HiddenBehind(ground, soldier, {0, 1.7f, 0}));
  // This box tops out at y = -2.5, below the slab, while the soldier stands on it.
  EXPECT_TRUE(HiddenBehind(ground, Box({0, -3, 8}, {1, 1, 1}), {0, 1.7f, 0}));
}

}  // namespace
}  // namespace eng::desktop
