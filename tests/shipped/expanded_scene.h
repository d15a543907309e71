// What a scene file amounts to once its includes, templates and repeats are
// expanded: every object with its transform and every component with every
// declared field, as text. Two files that read differently but build the same
// objects give the same text, so a rewrite of the data can be checked against
// the objects it built before.
#pragma once

#include <cstdint>
#include <string>

namespace eng {
class World;
}

namespace shipped {

std::string ExpandedScene(eng::World& world, const std::string& sceneDir, const std::string& scene);
uint64_t Digest(const std::string& text);

}  // namespace shipped
