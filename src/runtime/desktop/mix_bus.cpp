/*
 * Sums interleaved 16-bit samples as floats, then limits them into the device's stream. Each
 * callback makes its Add calls first and one Finish last; written_ remembers where each channel's
 * next piece starts until Finish resets it.
 */
#include "runtime/desktop/mix_bus.h"

#include <algorithm>
#include <cmath>

namespace eng::desktop {

MixBus::MixBus(int outputChannels, int rate, float releaseSeconds)
    : outputs_(std::max(1, outputChannels)),
      release_(1.f / std::max(1.f, releaseSeconds * float(std::max(1, rate)))) {
  for (auto& g : gains_) g.store(1.f, std::memory_order_relaxed);
}

void MixBus::SetGain(int channel, float left, float right) {
  if (channel < 0 || channel >= kMaxChannels) return;
  gains_[size_t(channel) * 2].store(left, std::memory_order_relaxed);
  gains_[size_t(channel) * 2 + 1].store(right, std::memory_order_relaxed);
}

void MixBus::Add(int channel, const int16_t* samples, size_t count) {
  if (channel < 0 || channel >= kMaxChannels) return;
  size_t& at = written_[size_t(channel)];
  if (sum_.size() < at + count) sum_.resize(at + count, 0.f);
  const float left = gains_[size_t(channel) * 2].load(std::memory_order_relaxed);
  const float right = gains_[size_t(channel) * 2 + 1].load(std::memory_order_relaxed);
  for (size_t i = 0; i < count; ++i) {
    const size_t slot = at + i;
    // Uses the slot, not i: a piece starting at slot 3 begins with a right sample.
    const float g = outputs_ == 2 ? (slot % 2 == 0 ? left : right) : left;
    sum_[slot] += float(samples[i]) * g;
  }
  at += count;
}

void MixBus::Finish(int16_t* stream, size_t count) {
  if (sum_.size() < count) sum_.resize(count, 0.f);
  const size_t frame = size_t(outputs_);
  for (size_t f = 0; f + frame <= count; f += frame) {
    float peak = 0;
    for (size_t c = 0; c < frame; ++c) peak = std::max(peak, std::fabs(sum_[f + c]));
    // Down at once to what this frame allows, back up slowly.
    const float allowed = peak > kCeiling ? kCeiling / peak : 1.f;
    // A peak of 58400 allows 0.5 at once. One gain serves the whole frame, which keeps the
    // left-right balance.
    gain_ = std::min(allowed, gain_ + release_);
    for (size_t c = 0; c < frame; ++c) {
      const float v = std::clamp(sum_[f + c] * gain_, -kCeiling, kCeiling);
      stream[f + c] = int16_t(std::lround(v));
    }
  }
  // Clears the whole buffer, so samples added past `count` are dropped, not carried over.
  std::fill(sum_.begin(), sum_.end(), 0.f);
  written_.fill(0);
}

}  // namespace eng::desktop
