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
// Only the rows [firstRow, endRow) of the same `width` x `height` picture,
// into `rgba` (its rows, straight alpha), so that a large picture can be
// made a band at a time and come out as if made at once.
void RasterizePictureRows(const PictureDesc& picture, int width, int height, int firstRow,
                          int endRow, uint8_t* rgba);

// Whether the frame (fill, gradient or border) paints anything.
bool PictureHasFrame(const PictureDesc& picture);
// True when the picture paints no pixel (a transparent area that only takes
// touches): the renderer need not draw it at all.
bool PictureIsEmpty(const PictureDesc& picture);
// True when the picture is one plain rectangle (no corners, border or
// shapes) whose rows blend in a straight line from `top` to `bottom`, both
// premultiplied: a flat fill, or a gradient whose colour or opacity stays
// the same. Such a picture needs no texture: interpolated vertex colours
// paint the same pixels as its raster.
bool PictureIsPlainRectangle(const PictureDesc& picture, Rgba* top, Rgba* bottom);

// One rectangle of flat colour: x, y, w, h in fractions of the picture's
// width and height, the colour premultiplied.
struct PlainRect {
  float x = 0, y = 0, w = 0, h = 0;
  Rgba color;
};
// True when the picture paints nothing but flat rectangles: an optional
// flat fill with no corners or border, then filled rect shapes; `rects` is
// then what it paints, in order. Blended one over the other they make the
// pixels of the raster, and what lies between them (the clear middle of a
// frame round the screen) costs nothing.
bool PictureAsPlainRectangles(const PictureDesc& picture, std::vector<PlainRect>* rects);

}  // namespace eng
