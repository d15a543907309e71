// Where the stretched 3D view has to be drawn: the whole window less the
// rectangles an opaque view covers anyway (the radar clears and fills its
// own), so no pixel is stretched only to be painted over.
#pragma once

#include <vector>

#include "runtime/desktop/scene_pass.h"

namespace eng::desktop {

// Non-overlapping rectangles that together cover every pixel of the
// `width` x `height` window outside `covered` and none inside it. Parts of
// `covered` beyond the window are ignored; covered rectangles may overlap.
std::vector<PixelRect> RegionsOutside(int width, int height, const std::vector<PixelRect>& covered);

}  // namespace eng::desktop
