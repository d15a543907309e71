// The 2D pass: pictures, texts and filled rectangles in draw order, each
// through its own 3x3 transform, over whatever the 3D pass left.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "runtime/desktop/picture_cache.h"
#include "runtime/desktop/sprite_batch.h"
#include "runtime/desktop/text_cache.h"
#include "runtime/render_frame.h"

namespace eng::desktop {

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

 private:
  void DrawText(const Draw2D& item, const std::string& text, float fontSize, bool bold,
                glm::vec4 color, float pixelScale);
  // The rendered text as DrawText lays it out, and the texture pixels per
  // unit of the element's own space; null when nothing shows. With `make`
  // false a text not rendered yet is left so (null).
  const TextCache::Entry* TextTexture(const Draw2D& item, const std::string& text, float fontSize,
                                      bool bold, float pixelScale, float* texelsPerUnit,
                                      bool make = true);
  // Prepare's part for one text: true when it is ready.
  bool PrepareText(const Draw2D& item, const std::string& text, float fontSize, bool bold,
                   float pixelScale, bool make);

  SpriteBatch batch_;
  TextCache texts_;
  PictureCache pictures_;
  GlTexture white_;
};

}  // namespace eng::desktop
