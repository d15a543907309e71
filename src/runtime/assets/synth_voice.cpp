// Grunts and groans: a pulsing glottal source shaped by three vowel
// formants, so pain sounds like a throat rather than a beep.
#include <algorithm>
#include <cmath>

#include "runtime/assets/synth_dsp.h"

namespace eng::synth {
namespace {

// Formant centre frequencies in Hz, lowest first. AddVoice gives each one its own band-pass
// filter.
struct Vowel {
  float f[3];
};
// uh, ah, oh, eh, oo
const Vowel kVowels[] = {
    {{640, 1190, 2390}}, {{730, 1090, 2440}}, {{570, 840, 2410}},
    {{530, 1840, 2480}}, {{300, 870, 2240}},
};
// Must equal the number of rows in kVowels: VowelAt clamps to this, so a larger value would read
// past the table.
constexpr int kVowelCount = 5;

// Blends neighbouring rows, so index 1.25 gives a first formant of 730 + (570 - 730) * 0.25 = 690
// Hz. Indexes outside 0 to 4 hold the end vowel.
Vowel VowelAt(float index) {
  index = std::clamp(index, 0.f, float(kVowelCount - 1));
  int a = int(index), b = std::min(a + 1, kVowelCount - 1);
  float t = index - float(a);
  Vowel v;
  for (int i = 0; i < 3; ++i) v.f[i] = kVowels[a].f[i] + (kVowels[b].f[i] - kVowels[a].f[i]) * t;
  return v;
}

// Glottal flow over one period: a smooth opening, a quicker closing, then
// closed; its slope is what the formants are excited by.
float GlottalFlow(float p) {
  // Rises from 0 to 1 at p = 0.4, then falls to 0 at p = 0.56. The flow has no jumps, but its
  // slope breaks sharply at closure, which gives the formants their kick.
  if (p < 0.4f) return 0.5f * (1 - std::cos(kPi * p / 0.4f));
  if (p < 0.56f) return std::cos(kPi * (p - 0.4f) / 0.32f);
  return 0;
}

// The amount sets both count and level: 0.5 gives 7 bubbles at gain 0.15, and anything below 1/14
// gives none.
void AddBubbles(std::vector<float>& out, Rng& rng, float amount) {
  const float T = float(out.size()) / kRate;
  int count = int(amount * 14);
  for (int b = 0; b < count; ++b) {
    // The 0.06 floor keeps the range's upper bound above its lower one in clips shorter than 0.11
    // s.
    float start = rng.Range(0.05f, std::max(0.06f, T - 0.05f)), f0 = rng.Range(350, 700), phase = 0;
    size_t s = size_t(start * kRate), e = std::min(out.size(), s + size_t(0.02f * kRate));
    for (size_t i = s; i < e; ++i) {
      float t = float(i - s) / kRate;
      // Pitch climbs to 2.2 times f0 over the 20 ms.
      phase += kTwoPi * f0 * (1 + 60 * t) / kRate;
      out[i] += amount * 0.3f * std::sin(phase) * Strike(t, 0.001f, 0.005f);
    }
  }
}

void AddBreath(std::vector<float>& out, Rng& rng, float start, float length, float amp) {
  Biquad bp;
  bp.Set(Biquad::Type::BandPass, 1200, 0.6f);
  size_t s = size_t(start * kRate), e = std::min(out.size(), size_t((start + length) * kRate));
  for (size_t i = s; i < e; ++i) {
    float u = float(i - s) / float(std::max<size_t>(1, e - s));
    // This envelope is zero at both ends, so the breath starts and stops without a click, and it
    // peaks about a third of the way in.
    out[i] += amp * std::sin(kPi * u) * (1 - u) * bp(rng.Signed());
  }
}

}  // namespace

// Mixes into the buffer and clips at its end. The pitch must stay above zero, because the source
// is divided by f0.
void AddVoice(std::vector<float>& out, Rng& rng, float start, const VoiceSpec& v) {
  const float gains[3] = {1.f, 0.55f, 0.28f}, widths[3] = {90, 110, 160};
  Biquad formant[3];
  size_t s = size_t(std::max(0.f, start) * kRate);
  size_t e = std::min(out.size(), s + size_t((v.seconds + v.release) * kRate));
  float phase = 0, prevFlow = 0, jitter = 1;
  int period = 0;
  for (size_t i = s; i < e; ++i) {
    float t = float(i - s) / kRate, u = std::min(1.f, t / std::max(v.seconds, 1e-3f));
    // Retuning every 32 samples is enough for a slow vowel glide. The first sample always retunes,
    // so no filter runs unset.
    if ((i - s) % 32 == 0) {
      Vowel vw = VowelAt(v.vowelStart + (v.vowelEnd - v.vowelStart) * u);
      for (int k = 0; k < 3; ++k)
        formant[k].Set(Biquad::Type::BandPass, vw.f[k], vw.f[k] / widths[k]);
    }
    // Since u stops at 1, the release holds the final pitch and vowel.
    float contour = u < 0.3f ? 1 + (v.pitchPeak - 1) * (u / 0.3f)
                             : v.pitchPeak + (v.pitchEnd - v.pitchPeak) * ((u - 0.3f) / 0.7f);
    float f0 = v.pitch * contour * jitter;
    phase += f0 / kRate;
    if (phase >= 1) {
      phase -= 1;
      ++period;
      // Redrawn once per period, so the pitch wavers from cycle to cycle instead of turning to
      // noise.
      jitter = 1 + v.strain * 0.05f * rng.Signed();
    }
    float flow = GlottalFlow(phase);
    // Flow slope grows with pitch; dividing by f0 keeps the excitation level about even as the
    // contour moves.
    float src = (flow - prevFlow) * kRate / (f0 * 8);
    prevFlow = flow;
    // Strain adds a rough, creaky edge: every other period weaker, and breath.
    if (v.strain > 0.4f && (period & 1)) src *= 1 - (v.strain - 0.4f);
    src += rng.Signed() * v.strain * 0.25f * (flow + 0.25f);
    float y = 0;
    for (int k = 0; k < 3; ++k) y += gains[k] * formant[k](src);
    float env = std::min(1.f, t / std::max(v.attack, 1e-3f));
    // The time constant is a third of the release, so the voice is down to about 5% when the loop
    // ends.
    if (t > v.seconds) env *= std::exp(-(t - v.seconds) / std::max(v.release / 3, 1e-3f));
    out[i] += v.amp * env * y;
  }
}

// The caller sizes the buffer first, since its length sets all timings here.
void Pain(const SoundDesc& d, const Knobs& k, Rng& rng, std::vector<float>& out) {
  const float T = float(out.size()) / kRate;
  VoiceSpec v;
  v.pitch = d.frequency;
  v.pitchPeak = 1.15f, v.pitchEnd = 1 - k("bend", 0.25f);
  v.vowelStart = v.vowelEnd = k("vowel", 0);
  v.strain = k("strain", 0.4f);
  v.attack = 0.015f, v.seconds = T * 0.7f, v.release = T * 0.3f;
  AddVoice(out, rng, 0, v);
  if (float b = k("bubbles", 0); b > 0) AddBubbles(out, rng, b);
}

// The vowel glides one row onward while pitch drops to 0.55. Breath enters at 0.6 T, just as the
// voice starts its release.
void Death(const SoundDesc& d, const Knobs& k, Rng& rng, std::vector<float>& out) {
  const float T = float(out.size()) / kRate;
  VoiceSpec v;
  v.pitch = d.frequency;
  v.pitchPeak = 1.06f, v.pitchEnd = 0.55f;
  v.vowelStart = k("vowel", 1), v.vowelEnd = v.vowelStart + 1;
  v.strain = k("strain", 0.45f);
  v.attack = 0.03f, v.seconds = T * 0.6f, v.release = T * 0.25f;
  AddVoice(out, rng, 0, v);
  AddBreath(out, rng, T * 0.6f, T * 0.38f, 0.25f);
  if (float b = k("bubbles", 0); b > 0) AddBubbles(out, rng, b);
}

// The default strain of 0.65 passes AddVoice's 0.4 threshold, so every other period is scaled by
// 0.75; Pain's default does not.
void EnemyPain(const SoundDesc& d, const Knobs& k, Rng& rng, std::vector<float>& out) {
  const float T = float(out.size()) / kRate;
  VoiceSpec v;
  v.pitch = d.frequency;
  v.pitchPeak = 1.2f, v.pitchEnd = 1 - k("bend", 0.3f);
  v.vowelStart = v.vowelEnd = k("vowel", 1);
  v.strain = k("strain", 0.65f);
  v.attack = 0.01f, v.seconds = T * 0.65f, v.release = T * 0.35f;
  AddVoice(out, rng, 0, v);
  // Heard from a distance: duller than the player's own voice.
  OnePoleLow lp;
  lp.Set(2200);
  for (float& s : out) s = lp(s);
}

void EnemyDeath(const SoundDesc& d, const Knobs& k, Rng& rng, std::vector<float>& out) {
  const float T = float(out.size()) / kRate;
  VoiceSpec v;
  v.pitch = d.frequency;
  v.pitchPeak = 1.25f, v.pitchEnd = 0.5f;
  v.vowelStart = k("vowel", 1), v.vowelEnd = v.vowelStart + 1.5f;
  v.strain = k("strain", 0.7f);
  v.attack = 0.01f, v.seconds = T * 0.55f, v.release = T * 0.3f;
  AddVoice(out, rng, 0, v);
  AddBreath(out, rng, T * 0.55f, T * 0.4f, 0.2f);
  // Filtering comes last so that the breath is dulled along with the voice.
  OnePoleLow lp;
  lp.Set(2400);
  for (float& s : out) s = lp(s);
}

}  // namespace eng::synth
