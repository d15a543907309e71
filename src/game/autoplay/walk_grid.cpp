/*
 * Turns the level's box colliders into a flat grid of free and blocked cells and searches that
 * grid for walks. LevelBoxes gathers world bounds, BuildWalkGrid paints them into cells, and
 * RouteFinder::Find runs A* over the result, then straightens the path with StraightWalk. Heights
 * matter only while the grid is built; afterwards a point's y is ignored. A grid without a floor
 * has no cells, so Free refuses everywhere and Find returns an empty route.
 */
#include "game/autoplay/walk_grid.h"

#include <algorithm>
#include <cmath>
#include <queue>

#include "platform/engine.h"
#include "platform/physics.h"

namespace game {

namespace {
constexpr float kStepHeight = 0.35f;  // what the character climbs without a jump
constexpr float kHeadHeight = 1.8f;
constexpr float kFloorSlack = 0.1f;  // floor tops within this of the lowest count as floor

// Rounds down, where a plain cast would round towards zero: a point 0.1 m before the origin gives
// -0.2 cells and must land in cell -1, outside the grid, not in cell 0.
int Floor(float v) {
  return int(std::floor(v));
}
}  // namespace

void WalkGrid::CellOf(eng::Vec3 p, int* x, int* z) const {
  *x = Floor((p.x - origin.x) / cell);
  *z = Floor((p.z - origin.y) / cell);
}

eng::Vec3 WalkGrid::CentreOf(int x, int z) const {
  return {origin.x + (x + 0.5f) * cell, floorY, origin.y + (z + 0.5f) * cell};
}

bool WalkGrid::FreeAt(eng::Vec3 p) const {
  int x, z;
  CellOf(p, &x, &z);
  return Free(x, z);
}

bool WalkGrid::StraightWalk(eng::Vec3 a, eng::Vec3 b) const {
  const eng::Vec2 d{b.x - a.x, b.z - a.z};
  // Samples lie at most half a cell apart: 3 m over 0.5 m cells makes 12 steps and 13 samples. At
  // least one step keeps the division below valid when a and b coincide.
  const int steps = std::max(1, int(std::ceil(glm::length(d) / (cell * 0.5f))));
  for (int i = 0; i <= steps; ++i) {
    const float t = float(i) / steps;
    if (!FreeAt({a.x + d.x * t, 0, a.z + d.y * t})) return false;
  }
  return true;
}

eng::Vec3 WalkGrid::NearestFree(eng::Vec3 p, float reach) const {
  int cx, cz;
  CellOf(p, &cx, &cz);
  if (Free(cx, cz)) return p;
  const int r = int(reach / cell);
  float best = 1e30f;
  eng::Vec3 found = p;
  // Rings outwards; the first ring with a free cell holds the nearest one
  // give or take a cell, which is all a walk needs.
  for (int ring = 1; ring <= r && best == 1e30f; ++ring)
    for (int z = cz - ring; z <= cz + ring; ++z)
      for (int x = cx - ring; x <= cx + ring; ++x) {
        if (std::max(std::abs(x - cx), std::abs(z - cz)) != ring || !Free(x, z)) continue;
        const eng::Vec3 c = CentreOf(x, z);
        const float d = (c.x - p.x) * (c.x - p.x) + (c.z - p.z) * (c.z - p.z);
        if (d < best) best = d, found = c;
      }
  return found;
}

WalkGrid BuildWalkGrid(const std::vector<GridBox>& boxes, float radius, float cell) {
  WalkGrid g;
  g.cell = cell;
  if (boxes.empty()) return g;
  // The floor: the boxes whose tops lie lowest.
  float lowestTop = 1e30f;
  for (const GridBox& b : boxes)
    if (!b.moving) lowestTop = std::min(lowestTop, b.max.y);
  if (lowestTop == 1e30f) return g;
  g.floorY = lowestTop;
  eng::Vec2 lo{1e30f}, hi{-1e30f};
  for (const GridBox& b : boxes)
    if (!b.moving && b.max.y <= lowestTop + kFloorSlack) {
      lo = glm::min(lo, eng::Vec2(b.min.x, b.min.z));
      hi = glm::max(hi, eng::Vec2(b.max.x, b.max.z));
    }
  g.origin = lo;
  g.width = std::max(1, int(std::ceil((hi.x - lo.x) / cell)));
  g.depth = std::max(1, int(std::ceil((hi.y - lo.y) / cell)));
  // Everything starts blocked, so gaps between floor boxes stay closed.
  g.blocked.assign(size_t(g.width) * g.depth, 1);

  auto mark = [&](const GridBox& b, float grow, uint8_t value) {
    int x0, z0, x1, z1;
    g.CellOf({b.min.x - grow, 0, b.min.z - grow}, &x0, &z0);
    g.CellOf({b.max.x + grow, 0, b.max.z + grow}, &x1, &z1);
    for (int z = std::max(0, z0); z <= std::min(g.depth - 1, z1); ++z)
      for (int x = std::max(0, x0); x <= std::min(g.width - 1, x1); ++x) {
        // A cell is inside when its centre is: floors open only what they
        // really cover, obstacles close what the body would touch.
        const eng::Vec3 c = g.CentreOf(x, z);
        if (c.x < b.min.x - grow || c.x > b.max.x + grow || c.z < b.min.z - grow ||
            c.z > b.max.z + grow)
          continue;
        g.blocked[size_t(z) * g.width + x] = value;
      }
  };
  for (const GridBox& b : boxes)
    if (!b.moving && b.max.y <= lowestTop + kFloorSlack) mark(b, 0, 0);
  // Floor edges: a figure's body must stay on the floor.
  std::vector<uint8_t> open = g.blocked;
  const int edge = int(std::ceil(radius / cell));
  for (int z = 0; z < g.depth; ++z)
    for (int x = 0; x < g.width; ++x) {
      // Tests read the copy, where 1 still means blocked; reading `blocked` here would let each
      // closed cell close its neighbours in turn and eat up the floor.
      if (open[size_t(z) * g.width + x]) continue;
      for (int dz = -edge; dz <= edge && !g.blocked[size_t(z) * g.width + x]; ++dz)
        for (int dx = -edge; dx <= edge; ++dx) {
          const int nx = x + dx, nz = z + dz;
          if (nx < 0 || nz < 0 || nx >= g.width || nz >= g.depth ||
              open[size_t(nz) * g.width + nx]) {
            g.blocked[size_t(z) * g.width + x] = 1;
            break;
          }
        }
    }
  // Obstacles come after the edge pass because they are already grown by the radius; marked
  // earlier, they would be widened twice.
  for (const GridBox& b : boxes) {
    // Over a floor at 0, a kerb 0.3 m high is stepped over and a beam whose underside is at 2 m is
    // walked under; a 1 m crate blocks.
    const bool inTheWay = b.max.y > lowestTop + kStepHeight && b.min.y < lowestTop + kHeadHeight;
    if (b.moving || (b.max.y > lowestTop + kFloorSlack && inTheWay)) mark(b, radius, 1);
  }
  return g;
}

std::vector<GridBox> LevelBoxes() {
  std::vector<GridBox> out;
  static const int kEnemy = eng::LayerFromName("Enemy");
  static const int kPlayer = eng::LayerFromName("Player");
  for (eng::Component* c : eng::FindComponentsOfType(eng::TypeOf<eng::BoxCollider>(), false)) {
    auto* box = static_cast<eng::BoxCollider*>(c);
    eng::GameObject* o = box->gameObject();
    if (box->isTrigger || !box->isActiveAndEnabled() || o->layer() == kEnemy ||
        o->layer() == kPlayer || o->GetComponent<eng::CharacterController>())
      continue;
    GridBox b{eng::Vec3(1e30f), eng::Vec3(-1e30f), box->attachedRigidbody() != nullptr};
    // The bits of i pick the corner's sides, so 5 gives +x, -y, +z. A turned box gets the
    // axis-aligned bounds around it, larger than the box itself.
    for (int i = 0; i < 8; ++i) {
      const eng::Vec3 corner{i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f};
      const eng::Vec3 w = o->transform().TransformPoint(box->center + corner * box->size);
      b.min = glm::min(b.min, w);
      b.max = glm::max(b.max, w);
    }
    out.push_back(b);
  }
  return out;
}

std::vector<eng::Vec3> RouteFinder::Find(const WalkGrid& g, eng::Vec3 from, eng::Vec3 to) {
  expanded_ = 0;
  const size_t n = size_t(g.width) * g.depth;
  if (n == 0) return {};
  // The arrays are reused between searches: a cell's cost and parent count only if `seen_` carries
  // the current search number, so nothing needs clearing. Zero is left for untouched cells, as
  // numbering starts at 1.
  if (cost_.size() != n) {
    cost_.assign(n, 0);
    cameFrom_.assign(n, -1);
    seen_.assign(n, 0);
    search_ = 0;
  }
  ++search_;
  const eng::Vec3 start = g.NearestFree(from, 2), goal = g.NearestFree(to);
  int sx, sz, gx, gz;
  g.CellOf(start, &sx, &sz);
  g.CellOf(goal, &gx, &gz);
  // NearestFree hands back the point itself when nothing near is free, hence this test.
  if (!g.Free(sx, sz) || !g.Free(gx, gz)) return {};
  // Distance in cells with diagonals allowed: 5 by 2 gives 5 + 0.83. It never exceeds the true
  // cost, so the goal has its shortest path when it is first taken from the queue.
  auto estimate = [&](int x, int z) {
    const float dx = float(std::abs(x - gx)), dz = float(std::abs(z - gz));
    return std::max(dx, dz) + 0.41421356f * std::min(dx, dz);
  };
  using Entry = std::pair<float, int>;  // estimated total, cell
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  const int s = sz * g.width + sx, goalCell = gz * g.width + gx;
  cost_[s] = 0;
  cameFrom_[s] = -1;
  seen_[s] = search_;
  open.push({estimate(sx, sz), s});
  bool reached = false;
  while (!open.empty()) {
    const auto [f, at] = open.top();
    open.pop();
    const int x = at % g.width, z = at / g.width;
    // A cheaper way to a cell pushes a second entry and leaves the first in the queue; the margin
    // absorbs float rounding.
    if (f > cost_[at] + estimate(x, z) + 1e-3f) continue;  // a stale entry
    ++expanded_;
    if (at == goalCell) {
      reached = true;
      break;
    }
    for (int dz = -1; dz <= 1; ++dz)
      for (int dx = -1; dx <= 1; ++dx) {
        if (!dx && !dz) continue;
        const int nx = x + dx, nz = z + dz;
        if (!g.Free(nx, nz)) continue;
        // A diagonal needs both cells beside it free, or the body would clip the corner.
        if (dx && dz && (!g.Free(x + dx, z) || !g.Free(x, z + dz))) continue;
        const int next = nz * g.width + nx;
        const float c = cost_[at] + (dx && dz ? 1.41421356f : 1.f);
        if (seen_[next] == search_ && cost_[next] <= c) continue;
        seen_[next] = search_;
        cost_[next] = c;
        cameFrom_[next] = at;
        open.push({c + estimate(nx, nz), next});
      }
  }
  if (!reached) return {};
  std::vector<eng::Vec3> cells;
  for (int at = goalCell; at != -1; at = cameFrom_[at])
    cells.push_back(g.CentreOf(at % g.width, at / g.width));
  std::reverse(cells.begin(), cells.end());
  cells.back() = goal;
  // Keep only the points where a straight walk no longer goes through.
  std::vector<eng::Vec3> route;
  eng::Vec3 here = start;
  size_t i = 0;
  while (i + 1 < cells.size()) {
    // The next cell is taken untested, so the loop always advances.
    size_t far = i + 1;
    while (far + 1 < cells.size() && g.StraightWalk(here, cells[far + 1])) ++far;
    route.push_back(cells[far]);
    here = cells[far];
    i = far;
  }
  // Start and goal share a cell: the goal alone is returned, since an empty route means there is
  // none.
  if (route.empty()) route.push_back(goal);
  return route;
}

}  // namespace game
