// What the renderer did in a frame beyond drawing, for the frame log that
// slow frames are read against.
#pragma once

#include <string>

namespace eng::desktop {

struct RenderNotes {
  int picturesMade = 0, textsMade = 0;
  bool viewResized = false;  // the 3D view's target was made anew at a new scale
  // The main view's meshes, triangles and draw calls, and the pixels its
  // meshes cover (an estimate, overdraw included); the HUD's blended pixels,
  // all and those with a texture lookup.
  int meshes = 0, triangles = 0, draws = 0;
  long viewPixels = 0, hudPixels = 0, hudTexturedPixels = 0;
  std::string made;  // what was made, by name (made_log.h); "" = nothing
};

}  // namespace eng::desktop
