#include "game/utilities/frame_rate_counter.h"

#include <cstdio>

#include "game/launch.h"

namespace game {

void FrameRateCounter::Awake() {
  if (!CurrentLaunch().showFps) {
    gameObject()->SetActive(false);
    return;
  }
}

// The readout may sit on a child, which exists only once the whole object
// has been built.
void FrameRateCounter::Start() {
  text_ = gameObject()->GetComponentInChildren<eng::ScreenText>();
  if (text_) text_->SetText("-- FPS");
}

// Real time, not game time: the counter keeps counting while the game is
// paused at time scale 0, when frame pacing matters just as much.
void FrameRateCounter::Update() {
  ++frames_;
  elapsed_ += eng::time::UnscaledDeltaTime();
  if (elapsed_ < interval) return;
  if (text_) text_->SetText(Format(frames_, elapsed_));
  frames_ = 0;
  elapsed_ = 0;
}

std::string FrameRateCounter::Format(int frames, double seconds) {
  if (frames <= 0 || seconds <= 0) return "-- FPS";
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.0f FPS  %.1f ms", frames / seconds, 1000.0 * seconds / frames);
  return buf;
}

void FrameRateCounter::Describe(eng::TypeBuilder<FrameRateCounter>& t) {
  t.Field("interval", &FrameRateCounter::interval);
}
SF_COMPONENT(FrameRateCounter);

}  // namespace game
