// Animation clips as data: keyframed offsets of position and opacity.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace eng {

struct AnimClip {
  std::string name;
  float length = 0;
  bool loop = false;
  std::vector<std::pair<float, Vec3>> position;  // offset from where the object rests
  std::vector<std::pair<float, float>> opacity;
};

// {"animations": {"Name": {"length": 0.5, "loop": false,
//   "position": [[0, -900, 0], [0.5, 0, 0]], "opacity": [[0, 0], [0.5, 1]]}}}
void LoadAnimationFile(const std::string& path);
void LoadAnimationText(std::string_view json, const std::string& sourceName);
const AnimClip* FindAnimClip(std::string_view name);

}  // namespace eng
