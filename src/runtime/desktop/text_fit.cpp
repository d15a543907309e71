#include "runtime/desktop/text_fit.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng::desktop {
namespace {

// Boxes land on fractions of a pixel; half a pixel over is not a spill.
constexpr float kSlack = 0.5f;

struct Layout {
  std::vector<std::string> lines;
  int width = 0;
};

// Where a line may break: a space that follows a letter, so that the spaces
// a read-out starts with to push its numbers right are never broken at.
bool BreaksAt(const std::string& s, size_t i) {
  return s[i] == ' ' && i > 0 && s[i - 1] != ' ';
}

// Greedy breaking of one paragraph: as many words on each line as fit. A
// word wider than the box stays whole on a line of its own.
void BreakParagraph(const TextMetrics& m, const std::string& para, int px, bool bold, float boxW,
                    Layout& out) {
  size_t start = 0;
  while (start < para.size() && m.width(para.substr(start), px, bold) > boxW) {
    size_t best = std::string::npos, first = std::string::npos;
    for (size_t i = start + 1; i < para.size(); ++i) {
      if (!BreaksAt(para, i)) continue;
      if (first == std::string::npos) first = i;
      if (m.width(para.substr(start, i - start), px, bold) > boxW) break;
      best = i;
    }
    const size_t cut = best != std::string::npos ? best : first;
    if (cut == std::string::npos) break;
    out.lines.push_back(para.substr(start, cut - start));
    start = para.find_first_not_of(' ', cut);
  }
  if (start < para.size()) out.lines.push_back(para.substr(start));
}

Layout LayOut(const TextMetrics& m, const std::string& text, int px, bool bold, float boxW,
              bool wrap) {
  Layout layout;
  size_t from = 0;
  while (true) {
    const size_t nl = text.find('\n', from);
    const std::string para = text.substr(from, nl == std::string::npos ? nl : nl - from);
    if (para.empty() || !wrap)
      layout.lines.push_back(para);
    else
      BreakParagraph(m, para, px, bold, boxW, layout);
    if (nl == std::string::npos) break;
    from = nl + 1;
  }
  for (const std::string& line : layout.lines)
    layout.width = std::max(layout.width, m.width(line, px, bold));
  return layout;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (size_t i = 0; i < lines.size(); ++i) s += (i ? "\n" : "") + lines[i];
  return s;
}

}  // namespace

FittedText FitText(const TextMetrics& metrics, const std::string& text, int pixelSize, bool bold,
                   float boxWidth, float boxHeight, bool wrap) {
  FittedText fitted;
  fitted.lines = text;
  fitted.pixelSize = pixelSize;
  if (boxWidth <= 0 || text.empty() || pixelSize <= 0) {
    fitted.width = text.empty() ? 0 : metrics.width(text, pixelSize, bold);
    fitted.height = pixelSize;
    fitted.fits = true;
    return fitted;
  }
  const int smallest = std::max(1, int(std::ceil(float(pixelSize) * kSmallestShare)));
  for (int px = pixelSize; px >= smallest; --px) {
    const Layout layout = LayOut(metrics, text, px, bold, boxWidth, wrap);
    const int n = int(layout.lines.size());
    const int height = px + (n - 1) * metrics.lineSkip(px, bold);
    fitted.lines = Joined(layout.lines);
    fitted.pixelSize = px;
    fitted.width = layout.width;
    fitted.height = height;
    fitted.fits = float(layout.width) <= boxWidth + kSlack &&
                  (boxHeight <= 0 || float(height) <= boxHeight + kSlack);
    if (fitted.fits) break;
  }
  return fitted;
}

}  // namespace eng::desktop
