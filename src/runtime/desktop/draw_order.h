// The order opaque meshes are drawn in. Near to far lets the depth test
// reject hidden pixels before they are shaded, which is what a software or
// tiled phone GPU pays for; within one band of distance the order hardly
// changes what is hidden, so there meshes that share a shader program, a
// vertex buffer and a texture are drawn together, saving state changes.
#pragma once

#include <cstdint>

namespace eng::desktop {

struct DrawOrderKey {
  float distance = 0;      // from the eye to the mesh's centre
  std::uint32_t mesh = 0;  // vertex buffer (mesh kind and detail)
  std::uint32_t texture = 0;
  std::uint32_t program = 0;  // shader variant
};

// Bands grow with distance, each about a fifth deeper than the last, so
// near meshes (which hide the most) keep a strict order.
int DistanceBand(float distance);

// Near to far by band, then by program, mesh and texture, then by distance: a strict
// weak order for std::sort.
bool DrawsBefore(const DrawOrderKey& a, const DrawOrderKey& b);

}  // namespace eng::desktop
