// Every sound of the game is made here from a recipe and a few numbers, so
// the game ships no audio files. Synthesis is deterministic: the same
// description always gives the same samples.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/assets/assets.h"

namespace eng {

constexpr int kSynthRate = 22050;

// Mono 16-bit at kSynthRate, exactly round(seconds * rate) samples long.
// Throws std::runtime_error for an unknown recipe.
SoundClip Synthesize(const SoundDesc& sound);

// The knobs a recipe reads from SoundDesc::params, or nullptr when there is
// no such recipe; lets the catalogue refuse typos in data files.
const std::vector<std::string>* RecipeParams(std::string_view recipe);
std::vector<std::string> RecipeNames();

}  // namespace eng
