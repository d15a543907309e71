// Picks the resolution the 3D view is drawn at from how long frames take:
// when frames run over the budget the scale drops (the cost is mostly per
// pixel, so by the square root of the overrun), when they are well inside
// it the scale creeps back up. Decisions are made on the median of a window
// of frames, so one slow frame (a texture being made, a scene loading) does
// not blur the picture; but the scale rises only while the slower frames of
// the last second or so kept inside the budget too, and steps back down when
// they run well past it.
#pragma once

#include <cstddef>
#include <vector>

namespace eng::desktop {

class RenderScale {
 public:
  // `start` and `floor` are fractions of the window's size (1 = full);
  // `budgetMs` the frame time to stay within (16.7 for 60 frames a second).
  // A budget of 0 keeps the scale at `start`.
  RenderScale(float start = 1, float floor = 0.5f, float budgetMs = 0);

  // The time the last frame took, start to start.
  void AddFrame(double ms);
  float Scale() const { return scale_; }
  float Floor() const { return floor_; }
  // A fixed scale, or (budget > 0) the starting point of an adaptive one.
  void Reset(float start, float floor, float budgetMs);

  static constexpr int kWindow = 20;        // frames per decision
  static constexpr float kStep = 0.05f;     // how far one good window raises the scale
  static constexpr double kIgnoreMs = 250;  // pauses and loads are not frames
  // The scale rises only while no frame of the window took longer than
  // this many budgets (15 ms for the software rasterizer's 12).
  static constexpr double kRaiseSlowest = 1.25;
  // The slower frames are read over this many frames drawn at the current
  // scale (five windows): the 90th percentile of them must lie within the
  // budget for the scale to rise, and past this many budgets it steps down.
  static constexpr int kTailFrames = 5 * kWindow;
  static constexpr double kLowerTail = 1.15;

 private:
  float scale_ = 1, floor_ = 0.5f;
  double budget_ = 0;
  std::vector<double> window_;
  std::vector<double> tail_;  // the last kTailFrames frames at this scale, a ring
  size_t tailNext_ = 0;
};

}  // namespace eng::desktop
