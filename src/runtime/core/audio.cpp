/*
 * Starts sounds on the backend and, while history is recorded, notes one-shots in the journal. A
 * one-shot is started and then left alone, while a loop is held by its handle until Stop.
 * Disabling or destroying the component also goes through Stop, so a loop does not outlive its
 * source.
 */
#include "platform/audio.h"

#include "runtime/core/world.h"

namespace eng {

namespace {
void Record(const GameObject* source, Sound sound, float volume) {
  World& w = World::Current();
  if (!w.journal().recordHistory) return;
  w.journal().sounds.push_back(
      {w.frameCount(), source ? source->Path() : std::string(), sound.name(), volume});
}
}  // namespace

void AudioSource::PlayOneShot(Sound sound, float volumeScale) {
  if (!sound || mute) return;
  Record(gameObject(), sound, volumeScale);
  // The journal holds only the scale, the backend gets the product: volume 0.5 with scale 0.8 is
  // recorded as 0.8 and played at 0.4.
  World::Current().backend().PlayOnce(sound, volume * volumeScale);
  if (sound.desc) oneShotUntil_ = World::Current().realtime() + sound.desc->seconds;
}

void AudioSource::Play() {
  if (!clip) return;
  if (loop) {
    // A second Play must not start another loop, as the first handle would be lost and could not
    // be stopped.
    if (loopHandle_ < 0 && !mute) loopHandle_ = World::Current().backend().StartLoop(clip, volume);
    return;
  }
  PlayOneShot(clip, 1);
}

void AudioSource::Stop() {
  if (loopHandle_ >= 0) World::Current().backend().StopLoop(loopHandle_);
  // Resetting the handle makes a repeated Stop harmless, as when OnDestroy follows OnDisable.
  loopHandle_ = -1;
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}
void AudioSource::OnDisable() {
  Stop();
}
void AudioSource::OnDestroy() {
  Stop();
}

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
  t.Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("mute", &AudioSource::mute)
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop);
}
SF_COMPONENT(AudioSource);

namespace audio {
void PlayClipAtPoint(Sound sound, Vec3, float volume) {
  if (!sound) return;
  Record(nullptr, sound, volume);
  World::Current().backend().PlayOnce(sound, volume);
}
}  // namespace audio

}  // namespace eng
