// Rendered strings as textures, one per (text, pixel size, weight, wrap
// width). Text is rendered at the size it appears on screen, so it is
// crisp at any window size; entries not drawn for a while are dropped so
// changing read-outs (ammunition, timers) do not pile up.
#pragma once

#include <map>
#include <string>
#include <tuple>

#include "runtime/desktop/gl_texture.h"
#include "runtime/desktop/text_fit.h"

typedef struct _TTF_Font TTF_Font;

namespace eng::desktop {

class TextCache {
 public:
  // Opens the regular and bold faces; false with a reason when they cannot
  // be found (the game then runs without text rather than not at all).
  bool Init(std::string* error);
  ~TextCache();

  struct Entry {
    GlTexture texture;          // white, premultiplied; tinted when drawn
    int width = 0, height = 0;  // the laid-out text, blank edges included
    // The part of it the texture holds: the ink and a clear pixel round it.
    // Blank columns (padding spaces) and the rows above and below the
    // glyphs would cost a blended pixel each for nothing.
    int inkX = 0, inkY = 0, inkWidth = 0, inkHeight = 0;
    long lastUsed = 0;
  };
  // `wrapWidth` > 0 breaks lines to fit that many pixels; lines also break
  // at '\n'. Null when the text is empty, blank or cannot be rendered.
  const Entry* Get(const std::string& text, int pixelSize, bool bold, int wrapWidth, int align);
  // Get without rendering: whether the text is made already (kept then), for
  // making texts ahead within a time budget.
  bool Has(const std::string& text, int pixelSize, bool bold, int wrapWidth, int align);
  // Pixel width of one line of text, for deciding whether to wrap.
  int Measure(const std::string& text, int pixelSize, bool bold);
  // Distance between the baselines of two lines.
  int LineSkip(int pixelSize, bool bold);
  // The text laid out in a box of that many pixels (see text_fit.h), kept
  // while it is drawn so a frame measures only texts that changed.
  const FittedText& Fit(const std::string& text, int pixelSize, bool bold, float boxWidth,
                        float boxHeight, bool wrap);
  void EndFrame();
  size_t Size() const { return entries_.size(); }
  // Texts rendered since start, for the frame log's account of slow frames.
  long Made() const { return made_; }

 private:
  TTF_Font* Font(int pixelSize, bool bold);
  using Key = std::tuple<std::string, int, bool, int, int>;
  Key KeyOf(const std::string& text, int pixelSize, bool bold, int wrapWidth, int align) const;

  std::string regularPath_, boldPath_;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::map<Key, Entry> entries_;
  struct Fitted {
    FittedText text;
    long lastUsed = 0;
  };
  std::map<std::tuple<std::string, int, bool, int, int, bool>, Fitted> fits_;
  long frame_ = 0;
  long made_ = 0;
  bool ready_ = false;  // the font library is started (and must be stopped)
  bool fontsFound_ = false;
};

}  // namespace eng::desktop
