// Sound: one-shot clips on an object's audio source, clips at a point, and
// looping sources that play while their object is active.
#pragma once

#include "platform/component.h"

namespace eng {

class AudioSource : public Component {
 public:
  Sound clip;
  float volume = 1;
  bool loop = false;
  bool playOnAwake = false;
  bool mute = false;

  // Plays `sound` once at `volumeScale` times the source's volume.
  void PlayOneShot(Sound sound, float volumeScale = 1);
  void Play();
  void Stop();
  bool isPlaying() const { return loopHandle_ >= 0 || oneShotUntil_ > 0; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  static void Describe(TypeBuilder<AudioSource>& t);

 private:
  int loopHandle_ = -1;
  double oneShotUntil_ = 0;
};

namespace audio {
void PlayClipAtPoint(Sound sound, Vec3 position, float volume = 1);
}

}  // namespace eng
