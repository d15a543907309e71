// A level seen from above, taken from the objects its scene file builds: the
// solid boxes, the numbered start markers, the enemy packs, the pickups and
// the mission positions. Designers review it; the bot's walkable map is
// checked against it.
#pragma once

#include <string>
#include <vector>

#include "platform/color.h"
#include "platform/math.h"

namespace eng {
class GameObject;
}

namespace levelmap {

// Ground-plane points are (x, z) in metres.
struct Footprint {
  eng::Vec2 corners[4];
  float top = 0;  // height of the top face
  eng::Rgba color;
};

struct StartMarker {
  eng::Vec2 at, facing;  // facing: unit direction on the ground
  int number = 0;
};

struct EnemyPack {
  std::string name;
  std::vector<eng::Vec2> members;
};

struct LevelPlan {
  std::vector<Footprint> boxes;  // lowest first, so higher ones are drawn over them
  std::vector<StartMarker> starts;
  std::vector<EnemyPack> packs;
  std::vector<eng::Vec2> pickups;
  std::vector<eng::Vec2> positions;
};

LevelPlan PlanOf(const std::vector<eng::GameObject*>& roots);

}  // namespace levelmap
