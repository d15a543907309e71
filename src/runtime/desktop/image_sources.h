// Where the renderer's pixels come from: procedural textures by name and
// rasterized pictures. Both are the asset library's job; when the build has
// no asset library a plain stand-in keeps the renderer working.
#pragma once

#include <string>

#include "runtime/assets/assets.h"

namespace eng::desktop {

// A square tiling texture `size` pixels across; an empty image when the
// name is unknown.
Image TextureImage(const std::string& name, int size);
// The picture without its label, `width` x `height` pixels.
Image PictureImage(const PictureDesc& picture, int width, int height);

}  // namespace eng::desktop
