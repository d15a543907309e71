#pragma once

#include <string>

#include "runtime/assets/assets.h"

namespace eng::preview {

// A plain 16-bit mono PCM WAV; throws std::runtime_error naming the file.
void WriteWav(const std::string& path, const SoundClip& clip);

}  // namespace eng::preview
