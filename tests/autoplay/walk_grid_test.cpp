// The bot's walkable map and its routes, on small made-up levels.
#include <gtest/gtest.h>

#include "game/autoplay/walk_grid.h"

namespace game {
namespace {

using eng::Vec3;

// A 20 x 20 m floor whose top is at y = 0.
GridBox Floor() {
  return {{-10, -1, -10}, {10, 0, 10}};
}
// A wall across the level at z = 0, 3 m high, from x0 to x1.
GridBox Wall(float x0, float x1) {
  return {{x0, 0, -0.5f}, {x1, 3, 0.5f}};
}

float Length(Vec3 from, const std::vector<Vec3>& route) {
  float sum = 0;
  for (Vec3 p : route)
    sum += glm::distance(eng::Vec2(from.x, from.z), eng::Vec2(p.x, p.z)), from = p;
  return sum;
}

TEST(WalkGrid, WhatBlocksAFigure) {
  const WalkGrid g = BuildWalkGrid({
      Floor(),
      {{2, 0, 2}, {3, 0.2f, 3}},          // a kerb: stepped over
      {{-4, 0, -4}, {-3, 1.2f, -3}},      // a crate: in the way
      {{4, 2.5f, -6}, {6, 3, -4}},        // a roof above the head: walked under
      {{-6, 4, 4}, {-4, 4.3f, 6}, true},  // a lift high up: blocks where it goes
  });
  EXPECT_FLOAT_EQ(g.floorY, 0);
  EXPECT_TRUE(g.FreeAt({0, 0, 0}));
  EXPECT_TRUE(g.FreeAt({2.5f, 0, 2.5f}));
  EXPECT_FALSE(g.FreeAt({-3.5f, 0, -3.5f}));
  EXPECT_FALSE(g.FreeAt({-2.75f, 0, -3.5f})) << "the body's radius keeps it off the crate";
  EXPECT_TRUE(g.FreeAt({5, 0, -5}));
  EXPECT_FALSE(g.FreeAt({-5, 0, 5}));
  EXPECT_FALSE(g.FreeAt({9.9f, 0, 0})) << "the floor's edge";
  EXPECT_FALSE(g.FreeAt({30, 0, 0})) << "off the floor";
}

TEST(WalkGrid, RouteGoesThroughTheGap) {
  // The wall spans the level but for a gap at x = 6..8.
  const WalkGrid g = BuildWalkGrid({Floor(), Wall(-10, 6), Wall(8, 10)});
  RouteFinder finder;
  const Vec3 from{-6, 0, -6}, to{-6, 0, 6};
  const std::vector<Vec3> route = finder.Find(g, from, to);
  ASSERT_FALSE(route.empty());
  EXPECT_NEAR(route.back().x, to.x, 0.5f);
  EXPECT_NEAR(route.back().z, to.z, 0.5f);
  bool throughGap = false;
  Vec3 at = from;
  for (Vec3 p : route) {
    EXPECT_TRUE(g.StraightWalk(at, p)) << "each leg is walkable straight";
    if (std::abs(p.z) < 1.5f) throughGap = throughGap || (p.x > 5.5f && p.x < 8.5f);
    at = p;
  }
  EXPECT_TRUE(throughGap);
  // Shortened to its turning points, it is within a tenth of the shortest
  // walk (two diagonals to the gap's near corner, plus the wall's depth).
  EXPECT_LT(route.size(), 6u);
  EXPECT_LT(Length(from, route), 1.1f * (2 * std::hypot(12.45f, 5.05f) + 1.9f));
}

TEST(WalkGrid, NoRouteThroughAClosedWall) {
  const WalkGrid g = BuildWalkGrid({Floor(), Wall(-10, 10)});
  RouteFinder finder;
  EXPECT_TRUE(finder.Find(g, {0, 0, -5}, {0, 0, 5}).empty());
  // The finder is used again after a failed search.
  EXPECT_FALSE(finder.Find(g, {0, 0, -5}, {4, 0, -7}).empty());
}

TEST(WalkGrid, GoalInsideAnObstacleEndsBesideIt) {
  const WalkGrid g = BuildWalkGrid({Floor(), {{-1, 0, 3}, {1, 2, 5}}});
  RouteFinder finder;
  const std::vector<Vec3> route = finder.Find(g, {0, 0, -5}, {0, 0, 4});
  ASSERT_FALSE(route.empty());
  EXPECT_TRUE(g.FreeAt(route.back()));
  EXPECT_LT(glm::distance(route.back(), Vec3(0, 0, 4)), 2.5f);
}

TEST(WalkGrid, NoFloorNoGrid) {
  const WalkGrid g = BuildWalkGrid({});
  EXPECT_FALSE(g.FreeAt({0, 0, 0}));
  RouteFinder finder;
  EXPECT_TRUE(finder.Find(g, {0, 0, 0}, {1, 0, 1}).empty());
}

}  // namespace
}  // namespace game
