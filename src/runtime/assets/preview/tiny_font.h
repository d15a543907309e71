// A 3x5 pixel font, just enough to write picture names and labels on the
// preview sheet without a font file.
#pragma once

#include <string>

#include "runtime/assets/assets.h"

namespace eng::preview {

// Draws `text` (upper-cased) with its top-left at x, y; each font pixel
// becomes a scale x scale block.
void DrawText(Image& image, int x, int y, const std::string& text, int scale, Rgba color);
int TextWidth(const std::string& text, int scale);

}  // namespace eng::preview
