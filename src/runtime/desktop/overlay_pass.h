// The 2D pass: pictures, texts and filled rectangles in draw order, each
// through its own 3x3 transform, over whatever the 3D pass left.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "runtime/assets/raster.h"
#include "runtime/desktop/picture_cache.h"
#include "runtime/desktop/sprite_batch.h"
#include "runtime/desktop/text_cache.h"
#include "runtime/render_frame.h"

namespace eng::desktop {

// The box a text of an overlay item is laid out in: the pixel size asked
// for, the texture pixels per unit of the item's own space, and the item's
// rectangle in those pixels. `pixelSize` is 0 when the text is too small
// to draw at all.
struct TextBox {
  int pixelSize = 0;
  float k = 0;
  float width = 0, height = 0;
  bool wrap = true;
};
TextBox TextBoxOf(const Draw2D& item, float fontSize, float pixelScale);
// A picture's label keeps to one line clear of the picture's rim: a button
// label broken in two or touching the border reads as running past it.
TextBox LabelBoxOf(const Draw2D& item, float pixelScale);
constexpr float kLabelWidthShare = 0.88f;

class OverlayPass {
 public:
  // False only when the shaders fail; missing fonts just mean no text.
  bool Init(std::string* error);

  // `width` x `height` is the frame's coordinate space; `pixelScale` the
  // drawable pixels per unit of it (2 on a high-DPI screen).
  void Draw(const std::vector<Draw2D>& items, float width, float height, float pixelScale);
  // Makes the textures `items` will need when drawn at this scale, without
  // drawing them: worked on until `deadline`, a slice at a time, and kept
  // while asked for. True once every one is ready.
  bool Prepare(const std::vector<Draw2D>& items, float pixelScale,
               std::chrono::steady_clock::time_point deadline);
  void EndFrame();

  const TextCache& Texts() const { return texts_; }
  const PictureCache& Pictures() const { return pictures_; }
  const SpriteBatch& Batch() const { return batch_; }

 private:
  // A picture's texture over the item's rectangle; a flat inside is drawn
  // from its colours instead (see picture_interior.h).
  void DrawPicture(const Draw2D& item, const PictureTexture& made, glm::vec4 tint,
                   float pixelScale);
  void DrawText(const Draw2D& item, const std::string& text, const TextBox& box, bool bold,
                glm::vec4 color, float pixelScale);
  // The rendered text as DrawText lays it out; null when nothing shows.
  // With `make` false a text not rendered yet is left so (null).
  const TextCache::Entry* TextTexture(const Draw2D& item, const std::string& text,
                                      const TextBox& box, bool bold, bool make);

  SpriteBatch batch_;
  std::vector<PlainRect> rects_;  // a picture's, while it is drawn
  TextCache texts_;
  PictureCache pictures_;
};

}  // namespace eng::desktop
