// How a text is laid out in its box: at the size asked for when it fits,
// broken into lines at spaces when one line is too wide, and made smaller
// only when neither fits. A label whose box got narrower than its words
// (a phone screen narrower than the canvas, a long translation) then stays
// inside its button instead of running past it or wrapping under the next.
#pragma once

#include <functional>
#include <string>

namespace eng::desktop {

// Widths and line heights of one face, in pixels of text rendered at
// `pixelSize`.
struct TextMetrics {
  std::function<int(const std::string& line, int pixelSize, bool bold)> width;
  std::function<int(int pixelSize, bool bold)> lineSkip;
};

struct FittedText {
  std::string lines;  // the text with '\n' where its lines break
  int pixelSize = 0;
  int width = 0, height = 0;  // of the laid-out block, in pixels at pixelSize
  bool fits = false;          // false: even the smallest size spills over
};

// Below this share of the size asked for a text is no longer shrunk: it
// spills over instead, and the menu check reports the box as too small.
constexpr float kSmallestShare = 0.7f;

// `boxWidth` x `boxHeight` is the box in the pixels the text is rendered in;
// without `wrap` the text keeps to its lines and only shrinks (a button's
// label);
// a box of width 0 means "no box" (the text is laid out as it comes). One
// line fits a box at least as tall as its letters are (the pixel size); each
// further line needs a line skip more.
FittedText FitText(const TextMetrics& metrics, const std::string& text, int pixelSize, bool bold,
                   float boxWidth, float boxHeight, bool wrap = true);

}  // namespace eng::desktop
