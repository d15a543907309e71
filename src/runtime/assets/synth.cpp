/*
 * Looks up a sound's recipe by name, lets that recipe fill a float buffer, then levels and
 * converts the result to 16-bit samples. One table drives it all: Synthesize takes the function
 * and the loop flag from it, while RecipeParams and RecipeNames expose its knob and recipe names.
 * A seeded generator is built per call, so no random state passes from one sound to the next.
 */
#include "runtime/assets/synth.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "runtime/assets/synth_dsp.h"

namespace eng {
namespace {

using namespace synth;

struct RecipeInfo {
  const char* name;
  Recipe make;
  std::vector<std::string> params;
  bool loops = false;  // no fades at the ends: the clip is played round and round
};

// Built on first use and then left unchanged, which keeps the pointers handed out by FindRecipe
// and RecipeParams valid.
const std::vector<RecipeInfo>& Recipes() {
  static const std::vector<RecipeInfo> table = {
      {"click", Click, {"tone", "noise"}},
      {"tone", Tone, {"slide", "square", "vibrato", "attack", "release"}},
      {"noise", Noise, {"lowpass", "highpass", "decay", "attack"}},
      {"shot", Shot, {"body", "crack", "tail", "bright", "mech", "echo"}},
      {"explosion", Explosion, {"body", "tail", "bright"}},
      {"empty", Empty, {"pitch"}},
      {"reload", Reload, {"clacks", "slide", "pitch"}},
      {"ready", Ready, {"pitch"}},
      {"switch", Switch, {"pitch"}},
      {"whoosh", Whoosh, {"from", "to", "clack"}},
      {"step", Step, {"surface"}},
      {"jump", Jump, {"voice"}},
      {"land", Land, {"surface"}},
      {"casing", Casing, {"bounces", "pitch"}},
      {"hit", Impact, {"hard", "ricochet"}},
      {"pickup", Pickup, {"notes", "square"}},
      {"crush", Crush, {"metal"}},
      {"pain", Pain, {"vowel", "strain", "bend", "bubbles"}},
      {"death", Death, {"vowel", "strain", "bubbles"}},
      {"enemypain", EnemyPain, {"vowel", "strain", "bend"}},
      {"enemydeath", EnemyDeath, {"vowel", "strain"}},
      {"music", Music, {"tempo", "mood", "key"}, true},
  };
  return table;
}

const RecipeInfo* FindRecipe(std::string_view name) {
  for (const auto& r : Recipes())
    if (name == r.name) return &r;
  return nullptr;
}

}  // namespace

const std::vector<std::string>* RecipeParams(std::string_view recipe) {
  const RecipeInfo* r = FindRecipe(recipe);
  return r ? &r->params : nullptr;
}

std::vector<std::string> RecipeNames() {
  std::vector<std::string> names;
  for (const auto& r : Recipes()) names.push_back(r.name);
  return names;
}

SoundClip Synthesize(const SoundDesc& sound) {
  const RecipeInfo* recipe = FindRecipe(sound.recipe);
  if (!recipe)
    throw std::runtime_error("sound \"" + sound.name + "\": unknown recipe \"" + sound.recipe +
                             "\"");
  // At least one sample, so buf is not empty at zero or negative lengths; 0.5 s gives 11025.
  size_t n = size_t(std::max(1L, std::lround(double(sound.seconds) * kSynthRate)));
  std::vector<float> buf(n, 0.f);
  Rng rng(sound.seed);
  Knobs knobs{sound.params};
  recipe->make(sound, knobs, rng, buf);
  n = buf.size();  // music rounds itself to whole bars

  // Every recipe is levelled to the same peak, so `volume` alone sets
  // loudness; above 1 it drives a soft clipper instead of wrapping.
  float peak = 0;
  for (float v : buf) peak = std::max(peak, std::fabs(v));
  // A peak of 2 at volume 1 gives a gain of 0.445. A silent buffer gets 0 instead of a division by
  // zero.
  const float gain = peak > 1e-9f ? 0.89f / peak * sound.volume : 0.f;
  if (!recipe->loops) {
    // Short fades so a sound that is cut at its end never clicks.
    size_t fin = std::min(n / 4, size_t(kSynthRate * 0.001f));
    // The ramps take 22 samples in and 88 out; the n / 4 limit keeps them from overlapping in very
    // short clips.
    size_t fout = std::min(n / 4, size_t(kSynthRate * 0.004f));
    for (size_t i = 0; i < fin; ++i) buf[i] *= float(i) / float(fin);
    for (size_t i = 0; i < fout; ++i) buf[n - 1 - i] *= float(i) / float(fout);
  }
  SoundClip clip;
  clip.name = sound.name;
  clip.rate = kSynthRate;
  clip.samples.resize(n);
  for (size_t i = 0; i < n; ++i) {
    float v = buf[i] * gain;
    // At volume 2 a peak sample reaches 1.78, which tanh bends to about 0.945.
    if (sound.volume > 1) v = std::tanh(v);
    // Clamping before scaling keeps the value within int16_t's range.
    clip.samples[i] = int16_t(std::lround(std::clamp(v, -1.f, 1.f) * 32767.f));
  }
  return clip;
}

}  // namespace eng
