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
}

void RenderScale::AddFrame(double ms) {
  if (budget_ <= 0 || !(ms > 0) || ms > kIgnoreMs) return;
  window_.push_back(ms);
  if (int(window_.size()) < kWindow) return;
  const double slowest = *std::max_element(window_.begin(), window_.end());
  std::nth_element(window_.begin(), window_.begin() + kWindow / 2, window_.end());
  const double median = window_[kWindow / 2];
  window_.clear();
  if (median > budget_ * 1.08) {
    // A little below the square root, so the next window lands inside the
    // budget rather than on its edge.
    const float down = float(std::sqrt(budget_ / median)) * 0.97f;
    scale_ = std::max(floor_, scale_ * down);
  } else if (median < budget_ * 0.7 && slowest < budget_ * kRaiseSlowest) {
    // A quick median says nothing of the slowest frames: a view that
    // still has frames near a 60 Hz refresh keeps its size, so that the
    // time saved goes to steadier frames rather than to resolution.
    scale_ = std::min(1.f, scale_ + kStep);
  }
}

}  // namespace eng::desktop
