// Sound through SDL_mixer: one-shot effects on free channels and looping
// sounds (music, engine hums) behind handles. The channels are summed by our
// own bus with a limiter (mix_bus.h) rather than by the mixer, which clips.
// Without a sound device the game runs silent; every call is then a no-op.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "runtime/assets/assets.h"
#include "runtime/desktop/mix_bus.h"

struct Mix_Chunk;

namespace eng::desktop {

class SdlAudio {
 public:
  SdlAudio() = default;
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Opens the device SDL_AUDIODRIVER names (or the default). A failure is
  // logged and returns false; the other calls then do nothing.
  bool Open();
  void Close();
  bool IsOpen() const { return open_; }

  // Converts the clip to the device's format once and returns its id; a
  // clip with a name already loaded returns the same id. -1 when closed or
  // the clip is empty.
  int Load(const SoundClip& clip);
  // Converts a named clip ahead, on any thread, so that its Load is quick
  // (a long piece of music took a frame's worth of time).
  void Prepare(const SoundClip& clip);
  // volume 0..1, pan -1 (left) .. 1 (right). Dropped when all channels are busy.
  void PlayOnce(int clipId, float volume, float pan = 0);
  // Returns a handle (> 0) or 0 when it could not start.
  int StartLoop(int clipId, float volume);
  void StopLoop(int handle);
  void SetLoopVolume(int handle, float volume);
  void PauseAll(bool paused);

  int ChannelsPlaying() const;

 private:
  int FreeChannel() const;
  // Volume and pan of a channel about to play; they go to the bus when it runs.
  void SetChannelGain(int channel, float volume, float pan);
  void StartOnBus(int channel);
  // Samples in the device's format, SDL_malloc'd; null when they cannot be.
  struct Converted {
    uint8_t* bytes = nullptr;
    uint32_t length = 0;
  };
  Converted Convert(const SoundClip& clip) const;

  bool open_ = false;
  std::vector<Mix_Chunk*> chunks_;
  std::map<std::string, int> byName_;
  struct Loop {
    int channel;
    Mix_Chunk* chunk;
  };
  std::map<int, Loop> loops_;
  int nextLoop_ = 1;
  int deviceRate_ = 0;
  unsigned short deviceFormat_ = 0;
  int deviceChannels_ = 0;
  std::unique_ptr<MixBus> bus_;  // null: the mixer sums the channels itself
  std::mutex preparedMutex_;
  std::map<std::string, Converted> prepared_;  // by clip name, until loaded
};

}  // namespace eng::desktop
