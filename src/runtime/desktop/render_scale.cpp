#include "runtime/desktop/render_scale.h"

#include <algorithm>
#include <cmath>

namespace eng::desktop {

RenderScale::RenderScale(float start, float floor, float budgetMs) {
  Reset(start, floor, budgetMs);
}

void RenderScale::Reset(float start, float floor, float budgetMs) {
  floor_ = std::clamp(floor, 0.1f, 1.f);
  scale_ = std::clamp(start, budgetMs > 0 ? floor_ : 0.1f, 1.f);
  budget_ = std::max(0.f, budgetMs);
  window_.clear();
  tail_.clear();
  tailNext_ = 0;
}

void RenderScale::AddFrame(double ms) {
  if (budget_ <= 0 || !(ms > 0) || ms > kIgnoreMs) return;
  window_.push_back(ms);
  if (tail_.size() < size_t(kTailFrames)) {
    tail_.push_back(ms);
  } else {
    tail_[tailNext_] = ms;
    tailNext_ = (tailNext_ + 1) % tail_.size();
  }
  if (int(window_.size()) < kWindow) return;
  const double slowest = *std::max_element(window_.begin(), window_.end());
  std::nth_element(window_.begin(), window_.begin() + kWindow / 2, window_.end());
  const double median = window_[kWindow / 2];
  window_.clear();
  // Until a whole tail has been drawn at this scale its slower frames are
  // unknown: the scale neither rises nor steps down on them.
  const bool tailKnown = tail_.size() == size_t(kTailFrames);
  double tail90 = 0;
  if (tailKnown) {
    std::vector<double> sorted = tail_;
    const auto at = sorted.begin() + (kTailFrames * 9 / 10 - 1);  // nine in ten at or under it
    std::nth_element(sorted.begin(), at, sorted.end());
    tail90 = *at;
  }
  const float before = scale_;
  if (median > budget_ * 1.08) {
    // A little below the square root, so the next window lands inside the
    // budget rather than on its edge.
    const float down = float(std::sqrt(budget_ / median)) * 0.97f;
    scale_ = std::max(floor_, scale_ * down);
  } else if (tailKnown && tail90 > budget_ * kLowerTail) {
    // A median inside the budget with one frame in ten well past it: those
    // frames are the hitches a player sees, and the view's pixels are part
    // of every one of them.
    scale_ = std::max(floor_, scale_ - kStep);
  } else if (median < budget_ * 0.7 && slowest < budget_ * kRaiseSlowest && tailKnown &&
             tail90 <= budget_) {
    // A quick median says nothing of the slowest frames: a view that
    // still has frames near a 60 Hz refresh keeps its size, so that the
    // time saved goes to steadier frames rather than to resolution.
    scale_ = std::min(1.f, scale_ + kStep);
  }
  if (scale_ != before) {
    tail_.clear();
    tailNext_ = 0;
  }
}

}  // namespace eng::desktop
