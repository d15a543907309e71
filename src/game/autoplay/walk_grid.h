// The bot's map of where a player can walk: a grid of cells over the
// level's floor, each free or blocked, built when a mission loads from the
// level's box colliders. Levels are one floor with walls, buildings and
// cover standing on it, so a flat grid at floor height is enough.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math.h"

namespace game {

// A collider as the grid sees it: its world-space bounds, and whether it
// moves (a lift or a door), in which case nothing can stand where it goes.
struct GridBox {
  eng::Vec3 min{0.f}, max{0.f};
  bool moving = false;
};

struct WalkGrid {
  float cell = 0.5f;         // metres per cell side
  eng::Vec2 origin{0.f};     // world x, z of the corner of cell (0, 0)
  int width = 0, depth = 0;  // cells along x and z
  float floorY = 0;
  std::vector<uint8_t> blocked;  // 1 = no walking; row-major, z rows

  bool Inside(int x, int z) const { return x >= 0 && z >= 0 && x < width && z < depth; }
  bool Free(int x, int z) const { return Inside(x, z) && !blocked[size_t(z) * width + x]; }
  // The cell holding a world point (may lie outside the grid).
  void CellOf(eng::Vec3 p, int* x, int* z) const;
  eng::Vec3 CentreOf(int x, int z) const;
  bool FreeAt(eng::Vec3 p) const;
  // Whether a straight walk from a to b crosses only free cells.
  bool StraightWalk(eng::Vec3 a, eng::Vec3 b) const;
  // The free cell centre nearest to p within `reach` metres; p itself when
  // it is free, or when nothing near is.
  eng::Vec3 NearestFree(eng::Vec3 p, float reach = 8) const;
};

// What a walking figure of `radius` may stand on and pass: floor boxes
// (tops near the lowest top) make the ground, anything rising into the
// body from knee to head blocks, moving boxes block wherever they stand.
WalkGrid BuildWalkGrid(const std::vector<GridBox>& boxes, float radius = 0.45f, float cell = 0.5f);

// Every enabled, solid box collider of the loaded scene that belongs to the
// level (not to people: the player's and enemies' own colliders are left out).
std::vector<GridBox> LevelBoxes();

// Finds a walk from `from` to `to` over free cells (8 neighbours, no corner
// cutting), shortened to the turning points a player would head for.
// Empty when there is none; ends at the free cell nearest `to`.
class RouteFinder {
 public:
  std::vector<eng::Vec3> Find(const WalkGrid& grid, eng::Vec3 from, eng::Vec3 to);
  int lastExpanded() const { return expanded_; }

 private:
  std::vector<float> cost_;
  std::vector<int> cameFrom_;
  std::vector<uint32_t> seen_;  // search number that last touched a cell
  uint32_t search_ = 0;
  int expanded_ = 0;
};

}  // namespace game
