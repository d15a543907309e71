// Pictures of the screen as PNG files, for bug reports and the render checks.
#pragma once

#include <string>

#include "runtime/assets/assets.h"

namespace eng::desktop {

// Writes `image` (RGBA, rows top to bottom) to `path`. On failure returns
// false and, when given, `error` names the file and the reason.
bool WritePng(const Image& image, const std::string& path, std::string* error);

// Reads a PNG into RGBA; false with a reason when the file is missing or not
// a PNG.
bool ReadPng(const std::string& path, Image* image, std::string* error);

}  // namespace eng::desktop
