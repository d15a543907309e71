#pragma once

#include <string>

#include "platform/engine.h"

namespace game {

// A small readout of frames per second and frame time, for judging how a
// level runs on a device. Launched without --fps it switches its object off
// at once, so players never see it.
class FrameRateCounter : public eng::Component {
 public:
  float interval = 0.5f;  // real seconds between readouts; short ones flicker

  void Awake() override;
  void Start() override;
  void Update() override;
  static void Describe(eng::TypeBuilder<FrameRateCounter>& t);

  // The readout for `frames` frames over `seconds` of real time.
  static std::string Format(int frames, double seconds);

 private:
  eng::ScreenText* text_ = nullptr;
  int frames_ = 0;
  double elapsed_ = 0;
};

}  // namespace game
