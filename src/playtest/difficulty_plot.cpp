/*
 * Draws up to four campaign scenes onto one image, in a two by two grid. DifficultyPlot writes the
 * title and legend, then calls Panel for each scene it accepts. Panel turns levels, rates and
 * times into pixels through three small lambdas, and draws grid and axes before the profile lines,
 * so that the data lies on top.
 */
#include "playtest/difficulty_plot.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "playtest/difficulty_table.h"
#include "runtime/assets/preview/canvas.h"
#include "runtime/assets/preview/tiny_font.h"

namespace playtest {

namespace {
constexpr int kWidth = 1400, kHeight = 1000;
// Two panels across fill the width, 2 * 700 = 1400, and kTop plus two down fill the height, 60 + 2
// * 470 = 1000; change these sizes together.
constexpr int kPanelW = 700, kPanelH = 470, kTop = 60;
constexpr int kLevels = 20;
constexpr float kTimeAxis = 300;  // seconds at the top of the time axis

const eng::Rgba kInk{0.15f, 0.15f, 0.18f, 1}, kGridInk{0.85f, 0.85f, 0.87f, 1};
const eng::Rgba kNovice{0.9f, 0.45f, 0.1f, 1}, kExpert{0.15f, 0.4f, 0.85f, 1};

using eng::preview::Canvas;

void Panel(Canvas& cv, int left, int top, const std::string& scene,
           const std::map<int, std::map<std::string, LevelFigures>>& levels) {
  const int x0 = left + 70, x1 = left + kPanelW - 70, y0 = top + 60, y1 = top + kPanelH - 50;
  // Level 1 falls on x0 and level 20 on x1. Pixel y grows downward, so values are subtracted from
  // y1: in a top panel y0 is 120 and y1 is 480, and a rate of 75 lands at 480 - 270 = 210.
  auto px = [&](float level) { return x0 + (x1 - x0) * (level - 1) / float(kLevels - 1); };
  auto pyRate = [&](float rate) { return y1 - (y1 - y0) * rate / 100.f; };
  // Times beyond 300 s are cut to the top edge of the plot.
  auto pyTime = [&](float t) { return y1 - (y1 - y0) * std::min(t, kTimeAxis) / kTimeAxis; };
  cv.Text(left + 70, top + 10, SceneTitle(scene), 3, kInk);
  for (int r = 0; r <= 100; r += 25) {
    cv.Line(float(x0), pyRate(float(r)), float(x1), pyRate(float(r)), 1, kGridInk);
    const std::string label = std::to_string(r);
    cv.Text(x0 - 12 - eng::preview::TextWidth(label, 2), int(pyRate(float(r))) - 5, label, 2, kInk);
    const std::string t = std::to_string(int(kTimeAxis * r / 100));
    cv.Text(x1 + 10, int(pyRate(float(r))) - 5, t, 2, kInk);
  }
  for (int l = 1; l <= kLevels; ++l)
    if (l == 1 || l % 5 == 0) cv.Text(int(px(float(l))) - 4, y1 + 10, std::to_string(l), 2, kInk);
  cv.Text((x0 + x1) / 2 - 40, y1 + 30, "LEVEL", 2, kInk);
  cv.Text(left + 8, y0 - 22, "WIN RATE", 2, kInk);
  cv.Text(x1 - 30, y0 - 22, "TIME S", 2, kInk);
  cv.Line(float(x0), float(y0), float(x0), float(y1), 2, kInk);
  cv.Line(float(x0), float(y1), float(x1), float(y1), 2, kInk);
  cv.Line(float(x1), float(y0), float(x1), float(y1), 2, kInk);
  for (const auto& [profile, colour] : {std::pair{"novice", kNovice}, {"expert", kExpert}}) {
    // A negative x means no point yet; real ones start at x0, at least 70.
    float lastX = -1, lastRate = 0, lastTimeX = -1, lastTime = 0;
    for (const auto& [level, profiles] : levels) {
      auto f = profiles.find(profile);
      if (f == profiles.end()) continue;
      const float x = px(float(level));
      const float rate = pyRate(f->second.winRate);
      if (lastX >= 0) cv.Line(lastX, lastRate, x, rate, 3, colour);
      cv.Block(int(x), int(rate), 7, colour);
      lastX = x, lastRate = rate;
      // Without a win there is no time to plot, so the time line later joins the won levels on
      // either side directly.
      if (f->second.wins == 0) continue;
      const float t = pyTime(f->second.medianTime);
      if (lastTimeX >= 0) cv.Line(lastTimeX, lastTime, x, t, 2, colour, 6);
      cv.Block(int(x), int(t), 5, colour);
      lastTimeX = x, lastTime = t;
    }
  }
}
}  // namespace

eng::Image DifficultyPlot(const Figures& figures) {
  Canvas cv(kWidth, kHeight);
  cv.Text(20, 15, "WIN RATE - SOLID - AND MEDIAN TIME TO WIN - DASHED - BY LEVEL", 3, kInk);
  cv.Block(1000, 24, 14, kNovice);
  cv.Text(1015, 18, "NOVICE", 2, kInk);
  cv.Block(1120, 24, 14, kExpert);
  cv.Text(1135, 18, "EXPERT", 2, kInk);
  int panel = 0;
  for (const auto& [scene, levels] : figures) {
    if (scene.rfind("GamePlay", 0) != 0 || panel >= 4) continue;
    // Panels 0 and 1 form the top row, 2 and 3 the bottom one.
    Panel(cv, (panel % 2) * kPanelW, kTop + (panel / 2) * kPanelH, scene, levels);
    ++panel;
  }
  return cv.image;
}

}  // namespace playtest
