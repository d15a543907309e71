// A 3D view's pixels that something drawn later over the window covers
// wholly, such as the radar's view over the player's: the depth test keeps
// the view from shading them, which on a software rasterizer is most of what
// a pixel costs.
#pragma once

#include "runtime/desktop/scene_pass.h"

namespace eng::desktop {

// The pixels of a view of `viewW` x `viewH`, stretched over a window of
// `windowW` x `windowH` with filtered lookups, that only window pixels inside
// `over` read: a view pixel next to the edge still colours the window pixels
// just outside it, so it is kept. Empty (no width) when none is hidden.
PixelRect HiddenInView(PixelRect over, int windowW, int windowH, int viewW, int viewH);

}  // namespace eng::desktop
