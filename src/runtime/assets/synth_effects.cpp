// Gunfire, handling noises, footsteps and the small effects of a mission.
#include <algorithm>
#include <cmath>

#include "runtime/assets/synth_dsp.h"

namespace eng::synth {
namespace {

// Rounds to the nearest sample and turns negative times into 0: At(0.1f) is 2205.
size_t At(float seconds) {
  return size_t(std::max(0.f, seconds) * kRate + 0.5f);
}
float Seconds(const std::vector<float>& out) {
  return float(out.size()) / kRate;
}

// Adds a sine that starts at freq * (1 + drop) and settles to freq with a 15 ms time constant: 80
// Hz with a drop of 0.6 starts at 128 Hz. It stops after seven time constants, where the envelope
// is below a thousandth.
void AddThud(std::vector<float>& out, float start, float amp, float freq, float drop, float tau) {
  float phase = 0;
  for (size_t i = At(start), end = std::min(out.size(), At(start + tau * 7)); i < end; ++i) {
    float t = float(i) / kRate - start;
    // The phase is summed step by step because the pitch moves; computing it as frequency times
    // time would bend the glide.
    phase += kTwoPi * freq * (1 + drop * std::exp(-t / 0.015f)) / kRate;
    out[i] += amp * std::sin(phase) * Strike(t, 0.002f, tau);
  }
}

// A brief scatter of noise grains: gravel, grass, debris.
void AddGrains(std::vector<float>& out, Rng& rng, float start, float span, int count, float amp,
               float centre, float q, float tau) {
  for (int g = 0; g < count; ++g) {
    // The product of two uniform draws averages a quarter of the span, so grains crowd toward the
    // start.
    float t = start + span * rng.Unit() * rng.Unit();  // denser at the start
    AddNoiseBurst(out, rng, t, amp * rng.Range(0.3f, 1.f), 0.0005f, tau * rng.Range(0.5f, 1.5f),
                  centre * rng.Range(0.7f, 1.4f), q);
  }
}

// The gun's metal parts: a short inharmonic ping.
Ring MetalClack(Rng& rng, float pitch) {
  Ring r;
  const float base[] = {1180, 1930, 3120, 4710};
  const float taus[] = {0.022f, 0.016f, 0.011f, 0.008f};
  r.count = 4;
  for (int i = 0; i < 4; ++i) {
    // The cap keeps the modes below half the sample rate, 11025 Hz, above which they would fold
    // back as false tones. At pitch 2.2 the top mode, 4710 Hz, would land near 10362 and can reach
    // the cap.
    r.freq[i] = std::min(10000.f, base[i] * pitch * rng.Range(0.93f, 1.07f));
    r.tau[i] = taus[i];
    r.gain[i] = 1.f / float(i + 1);
  }
  return r;
}

// Layers three parts at the same instant: the ring of the metal, a 4 ms noise tick for the contact
// and a low thud for weight. `pitch` scales all three together, so a higher value sounds like a
// smaller part.
void AddClack(std::vector<float>& out, Rng& rng, float start, float amp, float pitch) {
  AddRing(out, start, amp * 0.5f, MetalClack(rng, pitch));
  AddNoiseBurst(out, rng, start, amp * 1.2f, 0.0003f, 0.004f, 2600 * pitch, 0.9f);
  AddThud(out, start, amp * 0.5f, 170 * pitch, 0.5f, 0.018f);
}

// Band-passed noise whose centre glides from `from` to `to` under a bell
// envelope: cloth, a weapon swung up, the sights raised.
void AddSwish(std::vector<float>& out, Rng& rng, float start, float length, float amp, float from,
              float to) {
  Biquad bp;
  // The end is cut to the clip here, and u below runs over what is left, so a swish that meets the
  // clip's end still closes its bell instead of breaking off.
  size_t s = At(start), e = std::min(out.size(), At(start + length));
  for (size_t i = s; i < e; ++i) {
    float u = float(i - s) / float(std::max<size_t>(1, e - s));
    // Retuning every 32 samples, about 1.5 ms, spares the trigonometry of Set on each one. The
    // first pass always retunes, so the filter is set before use, and its history carries over
    // between settings.
    if ((i - s) % 32 == 0) bp.Set(Biquad::Type::BandPass, from + (to - from) * u, 1.2f);
    float bell = std::sin(kPi * u);
    // Squaring the sine makes the envelope leave and reach zero with no slope, so neither end is
    // heard as an edge.
    out[i] += amp * bell * bell * bp(rng.Signed());
  }
}

}  // namespace

void AddRing(std::vector<float>& out, float start, float amp, const Ring& ring) {
  for (int m = 0; m < ring.count; ++m) {
    size_t s = At(start), e = std::min(out.size(), At(start + ring.tau[m] * 8));
    // k is the decay of one sample, so multiplying env by it each step gives exp(-t / tau) without
    // calling exp in the loop.
    float w = kTwoPi * ring.freq[m] / kRate, k = std::exp(-1.f / (ring.tau[m] * kRate));
    float env = amp * ring.gain[m];
    // Each mode starts at phase zero, so the ring begins without a jump, and it is dropped after
    // eight time constants, at about 0.0003 of its level.
    for (size_t i = s; i < e; ++i, env *= k) out[i] += env * std::sin(w * float(i - s));
  }
}

void AddNoiseBurst(std::vector<float>& out, Rng& rng, float start, float amp, float attack,
                   float tau, float centre, float q) {
  Biquad bp;
  bp.Set(Biquad::Type::BandPass, centre, q);
  size_t s = At(start), e = std::min(out.size(), At(start + attack + tau * 7));
  // Time counts from the first written sample, so a negative start still gets its whole attack,
  // unlike AddThud, which would enter partway through. One random number is drawn per sample
  // written, so a burst cut by the clip's end also changes what later calls draw.
  for (size_t i = s; i < e; ++i)
    out[i] += amp * Strike(float(i - s) / kRate, attack, tau) * bp(rng.Signed());
}

void Click(const SoundDesc& d, const Knobs& k, Rng& rng, std::vector<float>& out) {
  float f = d.frequency, tone = k("tone", 0.7f), noise = k("noise", 0.5f);
  Ring r;
  r.count = 2;
  // A main mode at the given frequency and a quieter one an octave below that lasts twice as long.
  r.freq[0] = f, r.tau[0] = 0.006f, r.gain[0] = tone;
  r.freq[1] = f * 0.5f, r.tau[1] = 0.012f, r.gain[1] = tone * 0.6f;
  AddRing(out, 0.0005f, 1, r);
  AddNoiseBurst(out, rng, 0, noise, 0.0003f, 0.002f, 4200, 0.8f);
}

void Tone(const SoundDesc& d, const Knobs& k, Rng&, std::vector<float>& out) {
  float T = Seconds(out), slide = k("slide", 1), square = k("square", 0), vib = k("vibrato", 0);
  // A release longer than the clip is shortened to the clip, so the level starts falling no
  // earlier than the first sample.
  float attack = k("attack", 0.005f), release = std::min(k("release", 0.05f), T);
  float phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    float t = float(i) / kRate, u = t / T;
    // `slide` is the frequency ratio reached at the end: 440 Hz with a slide of 2 ends at 880.
    // `vibrato` is a depth in semitones, swinging six times a second.
    float f = d.frequency * std::pow(slide, u) * std::pow(2.f, vib * std::sin(kTwoPi * 6 * t) / 12);
    phase += f / kRate;
    // Phase is held in cycles and wrapped to 0..1, which keeps float precision in long tones and
    // lets the square wave be read off as its first or second half.
    phase -= std::floor(phase);
    float s = std::sin(kTwoPi * phase);
    // At 0.7 the square has about the same RMS level as the full sine, so the blend below changes
    // timbre more than loudness.
    float sq = phase < 0.5f ? 0.7f : -0.7f;
    // The 1e-4 floors keep an attack or release of 0 from dividing by zero.
    float env = std::min(1.f, t / std::max(attack, 1e-4f)) *
                std::clamp((T - t) / std::max(release, 1e-4f), 0.f, 1.f);
    out[i] = env * (s * (1 - square) + sq * square);
  }
}

void Noise(const SoundDesc&, const Knobs& k, Rng& rng, std::vector<float>& out) {
  Biquad lp, hp;
  lp.Set(Biquad::Type::LowPass, k("lowpass", 8000), 0.707f);
  hp.Set(Biquad::Type::HighPass, k("highpass", 40), 0.707f);
  float decay = k("decay", 0), attack = k("attack", 0.002f);
  for (size_t i = 0; i < out.size(); ++i) {
    float t = float(i) / kRate;
    // With a decay of 0 the noise rises over the attack and then holds its level to the end of the
    // clip.
    float env = decay > 0 ? Strike(t, attack, decay) : std::min(1.f, t / std::max(attack, 1e-4f));
    out[i] = env * lp(hp(rng.Signed()));
  }
}

void Shot(const SoundDesc&, const Knobs& k, Rng& rng, std::vector<float>& out) {
  // A shot is a supersonic crack, the muzzle blast, a low body thump and the
  // rolling tail of the surroundings; the weapons differ in their mix.
  const float body = k("body", 90), crack = k("crack", 0.6f), tail = k("tail", 0.3f);
  const float bright = k("bright", 3000), mech = k("mech", 0.3f), echo = k("echo", 0.3f);
  Biquad crackHp, blastLp, tailLp, tailHp;
  crackHp.Set(Biquad::Type::HighPass, 2500, 0.7f);
  blastLp.Set(Biquad::Type::LowPass, bright, 0.8f);
  tailLp.Set(Biquad::Type::LowPass, 700 + bright * 0.1f, 0.6f);
  tailHp.Set(Biquad::Type::HighPass, 80, 0.7f);
  // Lower thumps boom longer; a weak crack leaves a longer, duller blast.
  const float bodyTau = 0.04f + 4.f / std::max(body, 20.f),
              blastTau = 0.025f + 0.035f * (1 - crack);
  float phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    // One noise value feeds the crack, blast and tail filters alike, so the three layers are
    // differently filtered views of the same burst.
    float t = float(i) / kRate, n = rng.Signed();
    // The thump starts at 3.5 times `body` and drops with a 12 ms time constant: 90 Hz starts at
    // 315.
    phase += kTwoPi * body * (1 + 2.5f * std::exp(-t / 0.012f)) / kRate;
    float s = crack * 1.4f * Strike(t, 0.0004f, 0.004f) * crackHp(n);
    s += Strike(t, 0.001f, blastTau) * blastLp(n);
    // The tanh flattens the sine's peaks, adding odd harmonics that help the thump carry on
    // speakers weak in the bass.
    s += 0.9f * std::tanh(2.5f * std::sin(phase)) * Strike(t, 0.002f, bodyTau);
    // The last factor holds the tail back for its first 10 ms or so, leaving the attack to the
    // other layers. A tail of 0.3 decays with a time constant of 0.12 s; the floor avoids dividing
    // by zero.
    s += 0.45f * Decay(t, std::max(0.01f, tail / 2.5f)) * (1 - std::exp(-t / 0.01f)) *
         tailLp(tailHp(n));
    out[i] = s;
  }
  // Added before the dry copy is taken below, so the clack is echoed with the rest.
  if (mech > 0) AddClack(out, rng, 0.035f, mech * 0.25f, 1.2f);
  if (echo > 0) {
    // A few dull reflections from walls and hills.
    const float delays[] = {0.061f, 0.113f, 0.187f}, gains[] = {0.45f, 0.3f, 0.18f};
    // Reflections read from this copy; reading `out` would feed each echo into the later ones.
    std::vector<float> dry = out;
    for (int e = 0; e < 3; ++e) {
      OnePoleLow lp;
      // Later reflections are duller: 1400, 1100, then 800 Hz.
      lp.Set(1400 - 300.f * float(e));
      size_t d = At(delays[e]);
      // A delay longer than the clip leaves the loop without a pass, so i - d cannot go below
      // zero.
      for (size_t i = d; i < out.size(); ++i) out[i] += echo * gains[e] * lp(dry[i - d]);
    }
  }
}

void Explosion(const SoundDesc&, const Knobs& k, Rng& rng, std::vector<float>& out) {
  const float body = k("body", 45), tail = k("tail", 1.2f), bright = k("bright", 1800);
  Biquad lp, rumble;
  rumble.Set(Biquad::Type::LowPass, 160, 0.9f);
  float phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    float t = float(i) / kRate, n = rng.Signed();
    // The blast darkens as it fades: with the default `bright` the cutoff falls from 2000 Hz
    // toward 200. It is retuned every 64 samples, starting with the first.
    if (i % 64 == 0) lp.Set(Biquad::Type::LowPass, 200 + bright * std::exp(-t / 0.15f), 0.7f);
    phase += kTwoPi * body * (1 + 1.5f * std::exp(-t / 0.05f)) / kRate;
    out[i] = Strike(t, 0.003f, tail / 3) * (lp(n) + 2.5f * rumble(n)) +
             std::tanh(2 * std::sin(phase)) * Strike(t, 0.004f, 0.25f);
  }
  // Debris has to follow the loop above, which assigns to `out` and would erase anything added
  // earlier.
  AddGrains(out, rng, 0.05f, tail * 0.6f, 40, 0.15f, 2500, 1.5f, 0.006f);
}

void Empty(const SoundDesc&, const Knobs& k, Rng& rng, std::vector<float>& out) {
  float pitch = k("pitch", 1);
  AddClack(out, rng, 0.0f, 0.6f, 1.8f * pitch);
  AddClack(out, rng, 0.032f, 0.9f, 2.2f * pitch);
}

void Reload(const SoundDesc&, const Knobs& k, Rng& rng, std::vector<float>& out) {
  const float T = Seconds(out), pitch = k("pitch", 1), slide = k("slide", 0.6f);
  const int clacks = std::clamp(int(std::lround(k("clacks", 3))), 1, 8);
  // Magazine out, magazine in, then the bolt: evenly spread, slightly loose.
  for (int c = 0; c < clacks; ++c) {
    // Three clacks fall at 0.05, 0.45 and 0.85 of the clip. A single one is placed by hand, as the
    // formula would divide by zero.
    float u = clacks == 1 ? 0.3f : 0.05f + 0.8f * float(c) / float(clacks - 1);
    float t = u * T + rng.Range(-0.02f, 0.02f) * T;
    bool last = c == clacks - 1;
    // Each clack but the first is led in by a swish that ends just before it: with three clacks in
    // 1.5 s it starts 60 ms ahead and lasts 50 ms.
    if (slide > 0 && c > 0)
      AddSwish(out, rng, t - 0.12f * T / float(clacks), 0.1f * T / float(clacks), slide * 0.4f,
               1400, 3200);
    AddClack(out, rng, t, last ? 1.f : 0.75f, pitch * (last ? 1.25f : rng.Range(0.8f, 1.f)));
    // The last clack is doubled 60 ms later at a higher pitch; a lone clack stays single.
    if (last && clacks > 1) AddClack(out, rng, t + 0.06f, 0.85f, pitch * 1.4f);
  }
}

void Ready(const SoundDesc&, const Knobs& k, Rng& rng, std::vector<float>& out) {
  const float T = Seconds(out), pitch = k("pitch", 1);
  // The swish runs slightly past the first clack at 0.62 of the clip, so the two overlap and sound
  // like one motion.
  AddSwish(out, rng, 0, T * 0.65f, 0.5f, 700, 2800);
  AddClack(out, rng, T * 0.62f, 0.8f, pitch);
  AddClack(out, rng, T * 0.62f + 0.05f, 0.6f, pitch * 1.3f);
}

void Switch(const SoundDesc&, const Knobs& k, Rng& rng, std::vector<float>& out) {
  const float T = Seconds(out), pitch = k("pitch", 1);
  AddSwish(out, rng, 0, T * 0.5f, 0.6f, 2200, 900);
  AddClack(out, rng, T * 0.55f, 0.55f, pitch * 0.9f);
}

void Whoosh(const SoundDesc&, const Knobs& k, Rng& rng, std::vector<float>& out) {
  const float T = Seconds(out), clack = k("clack", 0);
  AddSwish(out, rng, 0, T, 1, k("from", 600), k("to", 2400));
  if (clack > 0) AddClack(out, rng, T * 0.8f, clack, 1.1f);
}

void Step(const SoundDesc&, const Knobs& k, Rng& rng, std::vector<float>& out) {
  // Knobs are floats, so the surface is rounded to a case; numbers outside 1 to 5 take the
  // concrete default.
  const int surface = int(std::lround(k("surface", 0)));
  switch (surface) {
    case 1:  // grass: soft thud and a rustle
      AddThud(out, 0.004f, 0.35f, 80, 0.6f, 0.02f);
      AddGrains(out, rng, 0, 0.11f, 40, 0.35f, 4200, 1.1f, 0.004f);
      break;
    case 2:  // dirt and gravel: crunch
      AddThud(out, 0.003f, 0.5f, 85, 0.8f, 0.022f);
      AddGrains(out, rng, 0, 0.09f, 28, 0.7f, 2200, 1.8f, 0.003f);
      break;
    case 3:  // metal floor: a ringing clank
      AddThud(out, 0.002f, 0.5f, 110, 0.5f, 0.02f);
      {
        Ring r;
        r.count = 4;
        const float f[] = {420, 960, 1730, 2890};
        for (int i = 0; i < 4; ++i)
          r.freq[i] = f[i] * rng.Range(0.95f, 1.05f), r.tau[i] = 0.06f / float(1 + i),
          r.gain[i] = 0.5f / float(1 + i);
        AddRing(out, 0.002f, 0.6f, r);
      }
      break;
    case 4:  // wood: hollow knock
      AddThud(out, 0.002f, 0.8f, 190, 0.4f, 0.035f);
      AddThud(out, 0.002f, 0.3f, 430, 0.2f, 0.02f);
      AddNoiseBurst(out, rng, 0, 0.4f, 0.0005f, 0.004f, 1800, 1);
      break;
    case 5:  // snow: muffled squeak
      AddThud(out, 0.004f, 0.3f, 70, 0.5f, 0.02f);
      AddGrains(out, rng, 0.01f, 0.12f, 30, 0.4f, 1300, 2.5f, 0.006f);
      break;
    default:  // concrete: heel, then toe
      AddThud(out, 0.002f, 0.7f, 95, 0.8f, 0.022f);
      AddNoiseBurst(out, rng, 0, 0.7f, 0.0005f, 0.007f, 1900, 0.9f);
      AddNoiseBurst(out, rng, 0.055f, 0.35f, 0.0005f, 0.005f, 2600, 1.2f);
      break;
  }
}

void Jump(const SoundDesc& d, const Knobs& k, Rng& rng, std::vector<float>& out) {
  const float T = Seconds(out), voice = k("voice", 0.6f);
  AddSwish(out, rng, 0, T * 0.8f, 0.45f, 900, 2600);
  AddNoiseBurst(out, rng, 0, 0.5f, 0.001f, 0.012f, 1200, 0.8f);  // push-off scuff
  if (voice > 0) {
    VoiceSpec v;
    v.pitch = d.frequency;
    v.pitchPeak = 1.15f, v.pitchEnd = 0.95f;
    v.vowelStart = v.vowelEnd = 0;
    v.strain = 0.6f;
    // The voice is held to 60% of the clip, so in short jumps it scales down with the clip.
    v.attack = 0.01f, v.seconds = std::min(0.16f, T * 0.6f), v.release = 0.05f;
    v.amp = voice;
    AddVoice(out, rng, 0.01f, v);
  }
}

void Land(const SoundDesc&, const Knobs& k, Rng& rng, std::vector<float>& out) {
  const int surface = int(std::lround(k("surface", 2)));
  AddThud(out, 0.002f, 1.f, 55, 1.2f, 0.06f);
  // Metal gets a clack at half pitch instead of scattered grains; grass grains are brighter than
  // those of the other surfaces.
  if (surface == 3)
    AddClack(out, rng, 0.005f, 0.5f, 0.5f);
  else
    AddGrains(out, rng, 0, 0.14f, 35, 0.45f, surface == 1 ? 3800.f : 2000.f, 1.5f, 0.004f);
  AddSwish(out, rng, 0, 0.12f, 0.25f, 1500, 700);  // gear and clothes settling
}

void Casing(const SoundDesc&, const Knobs& k, Rng& rng, std::vector<float>& out) {
  const int bounces = std::clamp(int(std::lround(k("bounces", 4))), 1, 8);
  const float pitch = k("pitch", 1);
  const float f[] = {3150, 4720, 6810, 8900};
  // Before the random spread, gaps run 90, 61 and 42 ms and levels 1, 0.55 and 0.3, like an object
  // losing height with each bounce.
  float t = 0, gap = 0.09f, amp = 1;
  for (int b = 0; b < bounces; ++b) {
    Ring r;
    r.count = 4;
    for (int i = 0; i < 4; ++i) {
      r.freq[i] = std::min(10500.f, f[i] * pitch * rng.Range(0.98f, 1.02f));
      // Higher modes die sooner, from 45 ms down to 21, and bounces after the first ring for 70%
      // of that.
      r.tau[i] = (0.045f - 0.008f * float(i)) * (b == 0 ? 1.f : 0.7f);
      r.gain[i] = rng.Range(0.4f, 1.f) / float(1 + i);
    }
    AddRing(out, t, amp, r);
    AddNoiseBurst(out, rng, t, amp * 0.3f, 0.0002f, 0.0015f, 6000, 1);
    t += gap * rng.Range(0.85f, 1.15f);
    gap *= 0.68f;
    amp *= 0.55f;
  }
}

void Impact(const SoundDesc&, const Knobs& k, Rng& rng, std::vector<float>& out) {
  const float hard = std::clamp(k("hard", 0.5f), 0.f, 1.f), ricochet = k("ricochet", 0);
  // `hard` crossfades two impacts: at 0 the dull burst and thud sound alone, at 1 the bright burst
  // does, with the grains over both.
  AddNoiseBurst(out, rng, 0, 1.2f * (1 - hard), 0.0005f, 0.02f, 600, 0.7f);
  AddThud(out, 0, 0.6f * (1 - hard), 90, 1, 0.03f);
  AddNoiseBurst(out, rng, 0, 1.3f * hard, 0.0002f, 0.006f, 3200, 0.8f);
  AddGrains(out, rng, 0.005f, 0.1f, 14, 0.3f, 2600 + 2000 * hard, 1.5f, 0.003f);
  if (ricochet > 0) {
    // In a clip of 10 ms or less len is zero or negative, but the loop then has no pass and the
    // division by len is not reached.
    const float T = Seconds(out), start = 0.01f, len = std::min(0.35f, T - start);
    float phase = 0;
    for (size_t i = At(start), e = std::min(out.size(), At(start + len)); i < e; ++i) {
      float u = (float(i) / kRate - start) / len;
      // The whine falls from 2600 to 1430 Hz with a 1% warble. The warble follows u, so it makes
      // 30 swings whatever the length.
      float fr = 2600 * std::pow(0.55f, u) * (1 + 0.01f * std::sin(kTwoPi * 30 * u));
      phase += kTwoPi * fr / kRate;
      out[i] += ricochet * 0.35f * std::sin(kPi * u) * (1 - u) * std::sin(phase);
    }
  }
}

void Pickup(const SoundDesc& d, const Knobs& k, Rng&, std::vector<float>& out) {
  const int notes = std::clamp(int(std::lround(k("notes", 3))), 1, 6);
  const float square = k("square", 0.3f), T = Seconds(out);
  // Semitones above the base note: a major arpeggio carried into the next octave. The note count
  // is clamped to 6 to stay inside this table.
  const float steps[] = {0, 4, 7, 12, 16, 19};
  const float len = T / float(notes);
  for (int n = 0; n < notes; ++n) {
    float f = d.frequency * std::pow(2.f, steps[n] / 12), phase = 0;
    // Each note may run to the end of the clip, so its fading tail overlaps the notes after it.
    for (size_t i = At(len * float(n)), e = out.size(); i < e; ++i) {
      float t = float(i) / kRate - len * float(n);
      float env = Strike(t, 0.003f, n == notes - 1 ? len * 0.6f : len * 0.35f);
      // Stops once the note has faded. The time test is needed because the envelope is also zero
      // at the first sample, which would end the note at once.
      if (env < 1e-4f && t > 0.01f) break;
      phase += f / kRate;
      phase -= std::floor(phase);
      float s = std::sin(kTwoPi * phase) * (1 - square) + (phase < 0.5f ? 0.6f : -0.6f) * square;
      out[i] += 0.6f * env * s;
    }
  }
}

void Crush(const SoundDesc&, const Knobs& k, Rng& rng, std::vector<float>& out) {
  const float T = Seconds(out), metal = k("metal", 0.6f);
  AddThud(out, 0, 1.2f, 48, 1.5f, 0.12f);
  Biquad rumble;
  rumble.Set(Biquad::Type::LowPass, 220, 0.8f);
  for (size_t i = 0; i < out.size(); ++i) {
    float t = float(i) / kRate;
    // Adds rather than assigns, since the opening thud is already in `out`.
    out[i] += 1.5f * Strike(t, 0.01f, T * 0.3f) * rumble(rng.Signed());
  }
  AddGrains(out, rng, 0, T * 0.7f, 70, 0.5f, 1800, 1.3f, 0.005f);
  if (metal > 0) {
    float phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
      float t = float(i) / kRate;
      // The groan sways by 60 Hz around 210 while sinking 40 Hz over the clip.
      float fr = 210 + 60 * std::sin(kTwoPi * 2.3f * t) - 40 * t / T;
      phase += kTwoPi * fr / kRate;
      // The overtones at 2.7 and 4.1 times the pitch are not harmonics, which gives the metallic
      // sound. Phase is left unwrapped because taking off a full turn would make these two jump.
      float groan = std::sin(phase) + 0.5f * std::sin(2.7f * phase) + 0.3f * std::sin(4.1f * phase);
      out[i] += metal * 0.25f * Strike(t, 0.05f, T * 0.35f) * groan;
    }
  }
}

}  // namespace eng::synth
