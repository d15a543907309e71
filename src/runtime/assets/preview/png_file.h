#pragma once

#include <string>

#include "runtime/assets/assets.h"

namespace eng::preview {

// Throws std::runtime_error naming the file if it cannot be written.
void WritePng(const std::string& path, const Image& image);

}  // namespace eng::preview
