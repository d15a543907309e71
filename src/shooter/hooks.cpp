/*
 * Keeps one shared set of callbacks, built on first use, and plays sounds: PlayGated asks the
 * soundFxOn hook first, PlayUngated does not, and both ignore an empty sound. ResetHooks puts back
 * the default callbacks.
 */
#include "platform/shooter.h"

#include "shooter/random.h"

namespace shooter {

void SeedRandom(unsigned seed) {
  SeedDice(seed);
}

Hooks& GetHooks() {
  static Hooks hooks;
  return hooks;
}

void ResetHooks() {
  GetHooks() = Hooks{};
}

bool PlayGated(eng::Sound sound, eng::Vec3 position, float volume, eng::AudioSource* source) {
  const Hooks& h = GetHooks();
  if (h.soundFxOn && !h.soundFxOn()) return false;
  if (!sound) return false;
  PlayUngated(sound, position, volume, source);
  return true;
}

void PlayUngated(eng::Sound sound, eng::Vec3 position, float volume, eng::AudioSource* source) {
  if (!sound) return;
  if (source)
    source->PlayOneShot(sound, volume);
  else
    eng::audio::PlayClipAtPoint(sound, position, volume);
}

}  // namespace shooter
