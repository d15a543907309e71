// Surface textures of the 3D levels, generated from noise. Each one tiles
// seamlessly, so a floor can repeat it without visible edges, and the same
// name always gives the same pixels.
#pragma once

#include <string>
#include <vector>

#include "runtime/assets/assets.h"

namespace eng {

// A size x size RGBA texture (opaque). Names: see TextureNames(); any other
// name gives a neutral grey noise rather than failing, so a level with a
// new surface name still draws.
Image MakeTexture(const std::string& name, int size);
const std::vector<std::string>& TextureNames();

}  // namespace eng
