// The game's own sum of the mixer's channels. Each channel's samples are
// added here with its volume and pan instead of straight into the device's
// stream, and the sum goes out through a peak limiter: many shots landing
// together (a firefight) would otherwise add up past the 16-bit range and
// clip. The limiter holds the output at or below -1 dBFS, pulling the gain
// down at once on a peak and letting it recover over a fraction of a second.
//
// Add and Finish run on the audio thread; SetGain may be called from any
// thread.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng::desktop {

class MixBus {
 public:
  static constexpr int kMaxChannels = 32;
  // -1 dBFS of the 16-bit range, a little under so rounding stays below it.
  static constexpr float kCeiling = 29200.f;

  // `outputChannels` interleaved samples per frame (2 for stereo);
  // `releaseSeconds` is how long the gain takes to come back from a peak.
  MixBus(int outputChannels, int rate, float releaseSeconds = 0.25f);

  // The gains of one mixer channel: left and right (both the same beyond stereo).
  void SetGain(int channel, float left, float right);

  // Adds a piece of the channel's samples for this callback; pieces of one
  // channel follow each other in the stream (a loop wrapping within it).
  void Add(int channel, const int16_t* samples, size_t count);

  // Writes the limited sum over `stream` and starts the next callback.
  void Finish(int16_t* stream, size_t count);

  float gain() const { return gain_; }

 private:
  int outputs_;
  float release_;  // gain regained per frame
  std::array<std::atomic<float>, kMaxChannels * 2> gains_;
  std::array<size_t, kMaxChannels> written_{};
  std::vector<float> sum_;
  float gain_ = 1;
};

}  // namespace eng::desktop
