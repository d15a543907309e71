// Turns a picture description into pixels. Pictures are small vector
// drawings, so they are rasterized at whatever size the screen needs and stay
// sharp on every phone resolution.
#pragma once

#include "runtime/assets/assets.h"

namespace eng {

// Anti-aliased rendering of the fill (with its optional vertical gradient),
// the rounded frame, the border and then every shape in order. The label is
// left out: the renderer draws it live so it stays crisp. A size of 0 or
// less falls back to the picture's nominal width or height.
Image RasterizePicture(const PictureDesc& picture, int width, int height);
inline Image RasterizePicture(const PictureDesc& picture) {
  return RasterizePicture(picture, picture.width, picture.height);
}

// Whether the frame (fill, gradient or border) paints anything.
bool PictureHasFrame(const PictureDesc& picture);
// True when the picture paints no pixel (a transparent area that only takes
// touches): the renderer need not draw it at all.
bool PictureIsEmpty(const PictureDesc& picture);

}  // namespace eng
