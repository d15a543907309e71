// What the renderer made during a frame (pictures and texts rasterized, 3D
// textures generated, programs built), by name, for the frame log: a slow
// frame that made something says what, so its cause can be named.
#pragma once

#include <string>

namespace eng::desktop {

// Adds "kind:name" to this frame's list; spaces become '_' so that the
// frame log keeps one word per column.
void NoteMade(const char* kind, const std::string& name);
// The list since the last call, "" when nothing was made.
std::string TakeMade();

}  // namespace eng::desktop
