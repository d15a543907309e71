// Small building blocks the synthesizer's recipes are made of. Internal to
// the assets library.
#pragma once

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "runtime/assets/assets.h"

namespace eng::synth {

constexpr float kRate = 22050.f;
constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2 * kPi;

// Small, fast and the same on every platform, unlike std:: distributions.
class Rng {
 public:
  explicit Rng(uint32_t seed) : s_(seed * 747796405u + 2891336453u) { Next(); }
  uint32_t Next() {
    uint32_t x = s_;
    s_ = s_ * 747796405u + 2891336453u;
    uint32_t w = ((x >> ((x >> 28u) + 4u)) ^ x) * 277803737u;
    return (w >> 22u) ^ w;
  }
  float Unit() { return float(Next() >> 8) * (1.f / 16777216.f); }  // 0 .. 1
  float Signed() { return Unit() * 2.f - 1.f; }                     // -1 .. 1
  float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
  int Int(int n) { return int(Next() % uint32_t(n)); }

 private:
  uint32_t s_;
};

// Biquad filter (direct form I), coefficients after the well-known audio
// cookbook formulas.
struct Biquad {
  float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  float x1 = 0, x2 = 0, y1 = 0, y2 = 0;

  enum class Type { LowPass, HighPass, BandPass };
  void Set(Type type, float freq, float q) {
    freq = std::fmin(std::fmax(freq, 10.f), kRate * 0.45f);
    float w = kTwoPi * freq / kRate, cw = std::cos(w), alpha = std::sin(w) / (2 * q);
    float a0 = 1 + alpha;
    switch (type) {
      case Type::LowPass:
        b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
        break;
      case Type::HighPass:
        b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
        break;
      case Type::BandPass:  // peak gain 1
        b0 = alpha, b1 = 0, b2 = -alpha;
        break;
    }
    a1 = -2 * cw;
    a2 = 1 - alpha;
    b0 /= a0, b1 /= a0, b2 /= a0, a1 /= a0, a2 /= a0;
  }
  float operator()(float x) {
    float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return y;
  }
};

struct OnePoleLow {
  float a = 1, y = 0;
  void Set(float freq) { a = 1 - std::exp(-kTwoPi * freq / kRate); }
  float operator()(float x) { return y += a * (x - y); }
};

inline float Decay(float t, float tau) {
  return t < 0 ? 0 : std::exp(-t / tau);
}
// Linear rise over `attack` then exponential fall: the shape of most hits.
inline float Strike(float t, float attack, float tau) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / tau);
}

// Recipe knobs with defaults.
struct Knobs {
  const std::map<std::string, float>& params;
  float operator()(const char* name, float fallback) const {
    auto it = params.find(name);
    return it == params.end() ? fallback : it->second;
  }
};

// A bank of damped sine modes: how struck metal rings.
struct Ring {
  float freq[6];
  float tau[6];
  float gain[6];
  int count = 0;
};
// Adds a struck-metal ping at `start` seconds.
void AddRing(std::vector<float>& out, float start, float amp, const Ring& ring);
// Adds a burst of band-passed noise: clacks, scuffs, grains.
void AddNoiseBurst(std::vector<float>& out, Rng& rng, float start, float amp, float attack,
                   float tau, float centre, float q);

// A voiced sound through vowel formants: grunts, groans, a jump's "hup".
struct VoiceSpec {
  float pitch = 140, pitchPeak = 1.1f, pitchEnd = 0.8f;  // Hz, then multipliers over time
  float vowelStart = 0, vowelEnd = 0;  // index into uh, ah, oh, eh, oo; fractions blend
  float strain = 0.3f;                 // breath noise and roughness, 0..1
  float attack = 0.02f, seconds = 0.3f, release = 0.1f;
  float amp = 1;
};
void AddVoice(std::vector<float>& out, Rng& rng, float start, const VoiceSpec& v);

// The recipes; each fills `out` (already sized to the clip's length).
using Recipe = void (*)(const SoundDesc&, const Knobs&, Rng&, std::vector<float>&);
void Click(const SoundDesc&, const Knobs&, Rng&, std::vector<float>&);
void Tone(const SoundDesc&, const Knobs&, Rng&, std::vector<float>&);
void Noise(const SoundDesc&, const Knobs&, Rng&, std::vector<float>&);
void Shot(const SoundDesc&, const Knobs&, Rng&, std::vector<float>&);
void Explosion(const SoundDesc&, const Knobs&, Rng&, std::vector<float>&);
void Empty(const SoundDesc&, const Knobs&, Rng&, std::vector<float>&);
void Reload(const SoundDesc&, const Knobs&, Rng&, std::vector<float>&);
void Ready(const SoundDesc&, const Knobs&, Rng&, std::vector<float>&);
void Switch(const SoundDesc&, const Knobs&, Rng&, std::vector<float>&);
void Whoosh(const SoundDesc&, const Knobs&, Rng&, std::vector<float>&);
void Step(const SoundDesc&, const Knobs&, Rng&, std::vector<float>&);
void Jump(const SoundDesc&, const Knobs&, Rng&, std::vector<float>&);
void Land(const SoundDesc&, const Knobs&, Rng&, std::vector<float>&);
void Casing(const SoundDesc&, const Knobs&, Rng&, std::vector<float>&);
void Impact(const SoundDesc&, const Knobs&, Rng&, std::vector<float>&);
void Pickup(const SoundDesc&, const Knobs&, Rng&, std::vector<float>&);
void Crush(const SoundDesc&, const Knobs&, Rng&, std::vector<float>&);
void Pain(const SoundDesc&, const Knobs&, Rng&, std::vector<float>&);
void Death(const SoundDesc&, const Knobs&, Rng&, std::vector<float>&);
void EnemyPain(const SoundDesc&, const Knobs&, Rng&, std::vector<float>&);
void EnemyDeath(const SoundDesc&, const Knobs&, Rng&, std::vector<float>&);
void Music(const SoundDesc&, const Knobs&, Rng&, std::vector<float>&);

}  // namespace eng::synth
