/*
 * Hands queued input over once per Pump, carrying only the mouse position forward.
 */
#include "runtime/headless/headless_backend.h"

namespace eng {

void HeadlessBackend::Pump(FrameInput& in) {
  Vec2 mouse = pending_.mouse;
  in = std::move(pending_);
  pending_ = FrameInput{};
  pending_.mouse = mouse;
  in.width = width_;
  in.height = height_;
}

}  // namespace eng
