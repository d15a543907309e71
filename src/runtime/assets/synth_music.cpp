// Background music: a few bars of drums, bass, pad and lead sequenced from
// the seed. Every note is written round the end of the buffer back to its
// start, so the clip loops without a seam.
#include <algorithm>
#include <cmath>

#include "runtime/assets/synth_dsp.h"

namespace eng::synth {
namespace {

float MidiHz(float m) {
  return 440.f * std::pow(2.f, (m - 69.f) / 12.f);
}

// Band-limited steps for saw and pulse waves, so high notes do not buzz.
float PolyBlep(float p, float dp) {
  if (p < dp) {
    p /= dp;
    return p + p - p * p - 1;
  }
  if (p > 1 - dp) {
    p = (p - 1) / dp;
    return p * p + p + p + 1;
  }
  return 0;
}

struct Loop {
  std::vector<float>& out;
  float beat;  // seconds
  size_t Index(float seconds) const { return size_t(std::lround(seconds * kRate)); }
  void Add(size_t i, float v) { out[i % out.size()] += v; }
};

void Kick(Loop& L, float t0, float amp) {
  float phase = 0, sweep = 110, env = 1;
  const float sweepK = std::exp(-1 / (0.03f * kRate)), envK = std::exp(-1 / (0.11f * kRate));
  const size_t s = L.Index(t0), attack = size_t(0.002f * kRate);
  for (size_t i = 0, n = size_t(0.35f * kRate); i < n; ++i) {
    phase += kTwoPi * (45 + sweep) / kRate;
    sweep *= sweepK;
    float e = i < attack ? float(i) / float(attack) : (env *= envK);
    L.Add(s + i, amp * std::sin(phase) * e);
  }
}

void Snare(Loop& L, Rng& rng, float t0, float amp) {
  Biquad bp;
  bp.Set(Biquad::Type::BandPass, 3000, 0.6f);
  float phase = 0;
  size_t s = L.Index(t0);
  for (size_t i = 0, n = size_t(0.3f * kRate); i < n; ++i) {
    float t = float(i) / kRate;
    phase += kTwoPi * 185 / kRate;
    float v = 0.5f * std::sin(phase) * Strike(t, 0.0015f, 0.04f) +
              1.2f * bp(rng.Signed()) * Strike(t, 0.0015f, 0.07f);
    L.Add(s + i, amp * v);
  }
}

void Hat(Loop& L, Rng& rng, float t0, float amp, float tau) {
  Biquad hp;
  hp.Set(Biquad::Type::HighPass, 7000, 0.7f);
  size_t s = L.Index(t0);
  for (size_t i = 0, n = size_t((tau * 7 + 0.002f) * kRate); i < n; ++i)
    L.Add(s + i, amp * hp(rng.Signed()) * Strike(float(i) / kRate, 0.001f, tau));
}

// Saw through a low-pass whose cutoff opens at the note's start (a pluck).
void Bass(Loop& L, float t0, float len, float midi, float amp, float bite) {
  const float f = MidiHz(midi), dp = f / kRate, release = 0.05f;
  OnePoleLow lp1, lp2;
  float phase = 0, tail = 1;
  const float tailK = std::exp(-1 / (release * kRate));
  const size_t s = L.Index(t0), held = size_t(len * kRate);
  for (size_t i = 0, n = size_t((len + release * 5) * kRate); i < n; ++i) {
    float t = float(i) / kRate;
    if (i % 32 == 0) {
      float cut = 180 + bite * 1400 * std::exp(-t / 0.09f);
      lp1.Set(cut), lp2.Set(cut);
    }
    phase += dp;
    if (phase >= 1) phase -= 1;
    float saw = 2 * phase - 1 - PolyBlep(phase, dp);
    float env = std::min(1.f, t / 0.004f) * (i < held ? 1 : (tail *= tailK));
    L.Add(s + i, amp * env * lp2(lp1(saw)));
  }
}

// Two detuned saws, slow attack and release: the menu's soft bed.
void Pad(Loop& L, float t0, float len, float midi, float amp) {
  const float f = MidiHz(midi), attack = 0.4f, release = 0.6f;
  OnePoleLow lp;
  lp.Set(900);
  float p1 = 0, p2 = 0.37f;
  const float d1 = f * 0.997f / kRate, d2 = f * 1.004f / kRate;
  float tail = 1;
  const float tailK = std::exp(-2 / (release * kRate));
  const size_t s = L.Index(t0), held = size_t(len * kRate);
  for (size_t i = 0, n = size_t((len + release * 3) * kRate); i < n; ++i) {
    float t = float(i) / kRate;
    p1 += d1, p2 += d2;
    if (p1 >= 1) p1 -= 1;
    if (p2 >= 1) p2 -= 1;
    float v = (2 * p1 - 1 - PolyBlep(p1, d1)) + (2 * p2 - 1 - PolyBlep(p2, d2));
    float env = std::min(1.f, t / attack) * (i < held ? 1 : (tail *= tailK));
    L.Add(s + i, amp * env * lp(v));
  }
}

// A lead note into its own buffer, which later gets the echo.
void Lead(std::vector<float>& buf, float t0, float len, float midi, float amp, bool pulse) {
  const float f = MidiHz(midi), release = 0.08f;
  float phase = 0;
  size_t s = size_t(std::lround(t0 * kRate));
  OnePoleLow lp;
  lp.Set(pulse ? 3200 : 2000);
  // Vibrato from a rotating phasor: no sine call per sample.
  float vc = 1, vs = 0, tail = 0.7f;
  const float rc = std::cos(kTwoPi * 5.5f / kRate), rs = std::sin(kTwoPi * 5.5f / kRate);
  const float tailK = std::exp(-1 / (release * kRate));
  for (size_t i = 0, n = size_t((len + release * 5) * kRate); i < n; ++i) {
    float t = float(i) / kRate;
    float nc = vc * rc - vs * rs;
    vs = vc * rs + vs * rc, vc = nc;
    float vib = t > 0.15f ? 0.004f * vs : 0;
    float dp = f * (1 + vib) / kRate;
    phase += dp;
    if (phase >= 1) phase -= 1;
    float v;
    if (pulse) {
      float p2 = phase + 0.75f;
      if (p2 >= 1) p2 -= 1;
      v = ((phase < 0.25f ? 1.f : -1.f) + PolyBlep(phase, dp) - PolyBlep(p2, dp)) * 0.6f;
    } else {
      v = 1 - 4 * std::fabs(phase - 0.5f);  // triangle: soft, almost flute-like
    }
    float env = std::min(1.f, t / 0.01f) *
                (t < len ? 1 - 0.3f * t / std::max(len, 0.01f) : (tail *= tailK));
    buf[(s + i) % buf.size()] += amp * env * lp(v);
  }
}

const int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};
int ScaleNote(int degree) {  // degree may run past an octave, either way
  int oct = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
  return kMinor[degree - oct * 7] + 12 * oct;
}

}  // namespace

void Music(const SoundDesc& d, const Knobs& k, Rng& rng, std::vector<float>& out) {
  const bool tense = k("mood", 0) >= 0.5f;
  const float tempo = std::clamp(k("tempo", tense ? 128.f : 88.f), 40.f, 240.f);
  const int key = int(std::lround(k("key", tense ? 4 : 9)));  // 0 = C
  const float beat = 60.f / tempo, bar = 4 * beat;
  // Whole four-bar phrases, as close as possible to the asked length.
  const int bars = std::max(4, int(std::lround(d.seconds / bar / 4)) * 4);
  out.assign(size_t(std::lround(bars * bar * kRate)), 0.f);
  Loop L{out, beat};

  // Chord roots as scale degrees, one per bar.
  static const int kCalm[][4] = {{0, 5, 2, 6}, {0, 3, 5, 4}, {0, 5, 3, 4}};
  static const int kTense[][4] = {{0, 0, 5, 6}, {0, 5, 3, 4}, {0, 6, 5, 4}};
  const int* prog = tense ? kTense[rng.Int(3)] : kCalm[rng.Int(3)];
  const int root = 36 + key;  // bass octave

  std::vector<float> lead(out.size(), 0.f);
  // A two-bar motif, stated, answered with a changed ending, then a second
  // motif: enough shape to carry a loop without wearing thin.
  struct Note {
    float at, len;
    int degree;
  };
  auto makeMotif = [&](int steps) {
    std::vector<Note> m;
    float pos = 0;
    int deg = 2 * rng.Int(3);
    while (pos < 8) {
      float len = (rng.Unit() < (tense ? 0.6f : 0.35f)) ? 0.5f : (rng.Unit() < 0.7f ? 1.f : 1.5f);
      len = std::min(len, 8 - pos);
      if (rng.Unit() > 0.18f) m.push_back({pos, len * 0.9f, deg});
      pos += len;
      int move = rng.Int(steps * 2 + 1) - steps;
      deg = std::clamp(deg + move, -2, 9);
    }
    return m;
  };
  std::vector<Note> motifA = makeMotif(tense ? 2 : 2), motifB = makeMotif(3);

  for (int b = 0; b < bars; ++b) {
    const float t = b * bar;
    const int chord = prog[b % 4];
    const int phrase = (b / 4) % 2;
    // Drums
    if (tense) {
      for (float kb : {0.f, 1.5f, 2.f, 2.75f}) Kick(L, t + kb * beat, 0.9f);
      for (float sb : {1.f, 3.f}) Snare(L, rng, t + sb * beat, 0.55f);
      if (b % 4 == 3)
        for (float sb : {3.5f, 3.75f}) Snare(L, rng, t + sb * beat, 0.3f);
      for (int h = 0; h < 16; ++h)
        Hat(L, rng, t + h * beat / 4, h % 4 == 2 ? 0.22f : 0.1f, h % 8 == 6 ? 0.06f : 0.018f);
    } else {
      Kick(L, t, 0.7f);
      Kick(L, t + (b % 2 ? 2.5f : 2.f) * beat, 0.5f);
      Snare(L, rng, t + 1 * beat, 0.18f);
      Snare(L, rng, t + 3 * beat, 0.22f);
      for (int h = 0; h < 8; ++h) Hat(L, rng, t + h * beat / 2, h % 2 ? 0.05f : 0.08f, 0.02f);
    }
    // Bass
    const float bassNote = float(root + ScaleNote(chord));
    if (tense) {
      for (int e = 0; e < 8; ++e) {
        float n = bassNote + ((e == 3 || e == 7) ? 12.f : 0.f);
        Bass(L, t + e * beat / 2, beat * 0.4f, n, 0.55f, 0.9f);
      }
    } else {
      Bass(L, t, beat * 1.8f, bassNote, 0.6f, 0.35f);
      Bass(L, t + 2 * beat, beat * 1.4f, bassNote + (b % 2 ? 7.f : 0.f), 0.5f, 0.35f);
      Bass(L, t + 3.5f * beat, beat * 0.45f, bassNote + 12, 0.3f, 0.35f);
    }
    // Pad
    const float padAmp = tense ? 0.05f : 0.09f;
    for (int v = 0; v < 3; ++v)
      Pad(L, t, bar * 0.92f, float(root + 24 + ScaleNote(chord + 2 * v)), padAmp);
    // Lead, motif per two bars
    if (b % 2 == 0) {
      const std::vector<Note>& m = phrase == 0 ? motifA : motifB;
      const int leadRoot = root + (tense ? 24 : 36);
      for (size_t i = 0; i < m.size(); ++i) {
        int deg = m[i].degree;
        // The answer (second half of each phrase) resolves to the chord root.
        if ((b / 2) % 2 == 1 && i + 1 == m.size()) deg = chord;
        Lead(lead, t + m[i].at * beat, m[i].len * beat, float(leadRoot + ScaleNote(deg)),
             tense ? 0.16f : 0.22f, tense);
      }
    }
  }

  // Dotted-eighth echo on the lead, computed round the loop; a few passes
  // let the echo's feedback settle so the end matches the start.
  const size_t delay = size_t(std::lround(0.75f * beat * kRate)) % out.size();
  const float feedback = 0.35f;
  const size_t n = out.size();
  std::vector<float> wet = lead;
  for (int pass = 0; pass < 4; ++pass) {
    for (size_t i = 0; i < delay; ++i) wet[i] = lead[i] + feedback * wet[i + n - delay];
    for (size_t i = delay; i < n; ++i) wet[i] = lead[i] + feedback * wet[i - delay];
  }
  // Gentle saturation glues the mix; a rational curve costs far less than tanh.
  for (size_t i = 0; i < n; ++i) {
    float x = std::clamp(1.2f * (out[i] + wet[i] * 0.8f), -3.f, 3.f);
    out[i] = x * (27 + x * x) / (27 + 9 * x * x);
  }
}

}  // namespace eng::synth
