// Reads the frame logs the game writes with --frame-log and prints, for
// each, the mission's median, 99th percentile and worst frame time with the
// 3D scale the game chose, and the first menu frame against the later ones;
// then draws the mission's frame times over time into a PNG.
//
//   sf_frame_report PLOT.png LABEL=LOG [LABEL=LOG ...]
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/assets/preview/canvas.h"
#include "runtime/assets/preview/png_file.h"

namespace {

struct Frame {
  double at = 0;
  float ms = 0, scale = 1;
  std::string scene;
};

struct Run {
  std::string label;
  std::vector<Frame> mission;  // frames of the mission, its first second left out
  std::vector<float> menu;     // frame times in the menu, in order
};

// The mission's first second is its loading and the first look round, which
// the loading screen covers in the game.
constexpr double kSettleSeconds = 1;

bool IsMission(const std::string& scene) {
  return scene.rfind("GamePlay", 0) == 0 || scene == "TrainingMode";
}

Run Read(const std::string& label, const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  Run run;
  run.label = label;
  std::string line;
  double missionFrom = -1;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream s(line);
    Frame f;
    if (!(s >> f.at >> f.ms >> f.scale >> f.scene))
      throw std::runtime_error(path + ":" + std::to_string(lineNo) + ": expected 4 fields");
    if (f.scene == "Menu") run.menu.push_back(f.ms);
    if (!IsMission(f.scene)) continue;
    if (missionFrom < 0) missionFrom = f.at;
    if (f.at - missionFrom >= kSettleSeconds) {
      f.at -= missionFrom;
      run.mission.push_back(f);
    }
  }
  return run;
}

float Quantile(std::vector<float> v, float q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(q * float(v.size())))];
}

void Plot(const std::vector<Run>& runs, const std::string& path) {
  using eng::preview::Canvas;
  constexpr int kW = 1200, kH = 560, x0 = 80, x1 = kW - 30, y0 = 60, y1 = kH - 60;
  constexpr float kMaxSeconds = 60;
  // The frame-time axis reaches past the slowest run's 99th percentile.
  float maxMs = 50;
  for (const Run& r : runs) {
    std::vector<float> ms;
    for (const Frame& f : r.mission) ms.push_back(f.ms);
    while (maxMs < Quantile(ms, 0.99f)) maxMs += 50;
  }
  const eng::Rgba ink{0.15f, 0.15f, 0.18f, 1}, grid{0.85f, 0.85f, 0.87f, 1},
      budget{0.8f, 0.2f, 0.2f, 1};
  const eng::Rgba colours[] = {{0.15f, 0.4f, 0.85f, 1},
                               {0.9f, 0.45f, 0.1f, 1},
                               {0.2f, 0.6f, 0.3f, 1},
                               {0.5f, 0.3f, 0.7f, 1}};
  Canvas cv(kW, kH);
  auto px = [&](double s) {
    return float(x0 + (x1 - x0) * std::min(s, double(kMaxSeconds)) / kMaxSeconds);
  };
  auto py = [&](float ms) { return float(y1 - (y1 - y0) * std::min(ms, maxMs) / maxMs); };
  cv.Text(20, 15, "FRAME TIME IN MS OVER THE MISSION IN S", 3, ink);
  const int tick = maxMs > 100 ? 25 : 10;
  for (int ms = 0; ms <= int(maxMs); ms += tick) {
    cv.Line(float(x0), py(float(ms)), float(x1), py(float(ms)), 1, grid);
    cv.Text(x0 - 40, int(py(float(ms))) - 5, std::to_string(ms), 2, ink);
  }
  for (int s = 0; s <= int(kMaxSeconds); s += 10)
    cv.Text(int(px(s)) - 6, y1 + 12, std::to_string(s), 2, ink);
  cv.Line(float(x0), py(16.7f), float(x1), py(16.7f), 1, budget, 6);
  cv.Text(x1 - 150, int(py(16.7f)) - 16, "16.7 MS", 2, budget);
  cv.Line(float(x0), float(y0), float(x0), float(y1), 2, ink);
  cv.Line(float(x0), float(y1), float(x1), float(y1), 2, ink);
  int legendX = 700;
  for (size_t r = 0; r < runs.size(); ++r) {
    if (runs[r].mission.empty()) continue;  // a run through the menus only
    const eng::Rgba c = colours[r % 4];
    float lastX = -1, lastY = 0;
    for (const Frame& f : runs[r].mission) {
      const float x = px(f.at), y = py(f.ms);
      if (lastX >= 0) cv.Line(lastX, lastY, x, y, 1, c);
      lastX = x, lastY = y;
    }
    cv.Block(legendX, 24, 12, c);
    cv.Text(legendX + 12, 18, runs[r].label, 2, ink);
    legendX += 24 + eng::preview::TextWidth(runs[r].label, 2);
  }
  eng::preview::WritePng(path, cv.image);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: sf_frame_report PLOT.png LABEL=LOG [LABEL=LOG ...]\n";
    return 2;
  }
  try {
    std::vector<Run> runs;
    for (int i = 2; i < argc; ++i) {
      const std::string arg = argv[i];
      const size_t eq = arg.find('=');
      if (eq == std::string::npos) throw std::runtime_error("expected LABEL=LOG, got " + arg);
      runs.push_back(Read(arg.substr(0, eq), arg.substr(eq + 1)));
    }
    std::printf("| Run | Frames | Median | 99th percentile | Worst | 3D scale (median, last) |\n");
    std::printf("|---|---|---|---|---|---|\n");
    for (const Run& r : runs) {
      if (r.mission.empty()) continue;
      std::vector<float> ms, scale;
      for (const Frame& f : r.mission) ms.push_back(f.ms), scale.push_back(f.scale);
      std::printf("| %s | %zu | %.1f ms | %.1f ms | %.1f ms | %.2f, %.2f |\n", r.label.c_str(),
                  ms.size(), Quantile(ms, 0.5f), Quantile(ms, 0.99f), Quantile(ms, 1.f),
                  Quantile(scale, 0.5f), scale.empty() ? 0.f : scale.back());
    }
    for (const Run& r : runs) {
      if (r.menu.size() < 4) continue;
      const std::vector<float> later(r.menu.begin() + 2, r.menu.end());
      std::printf(
          "\n%s: first menu frames %.1f ms and %.1f ms, later menu frames %.1f ms (median)\n",
          r.label.c_str(), r.menu[0], r.menu[1], Quantile(later, 0.5f));
    }
    Plot(runs, argv[1]);
  } catch (const std::exception& e) {
    std::cerr << "sf_frame_report: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
