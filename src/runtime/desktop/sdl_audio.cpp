/*
 * Turns mono 16-bit clips into mixer chunks in the device's format and plays them on a fixed set
 * of channels. Load hands out an index into chunks_, which PlayOnce and StartLoop take; Prepare
 * may do the slow conversion earlier on another thread and leaves the result in prepared_ for Load
 * to collect. When the bus is in use, each started channel feeds it through ToBus, and FromBus
 * writes the sum back after the mixer has run. Open comes first, and ids hold until Close.
 */
#include "runtime/desktop/sdl_audio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace eng::desktop {
namespace {

constexpr int kChannels = 32;

// Maps 0..1 to the mixer's integer scale, whose top is 128: 0.5 gives 64, and values outside the
// range are clamped.
int MixVolume(float v) {
  return int(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME));
}

// A channel's samples go to the bus and the mixer is left with silence to add.
void SDLCALL ToBus(int channel, void* stream, int len, void* bus) {
  auto* samples = static_cast<int16_t*>(stream);
  const size_t count = size_t(len) / sizeof(int16_t);
  static_cast<MixBus*>(bus)->Add(channel, samples, count);
  std::memset(stream, 0, size_t(len));
}

// Post-mix hook, called once per buffer after the channels have had their effects run. The count
// is in samples, not frames: 4096 bytes of 16-bit stereo are 2048 samples.
void SDLCALL FromBus(void* bus, Uint8* stream, int len) {
  static_cast<MixBus*>(bus)->Finish(reinterpret_cast<int16_t*>(stream),
                                    size_t(len) / sizeof(int16_t));
}

}  // namespace

SdlAudio::~SdlAudio() {
  Close();
}

bool SdlAudio::Open() {
  if (open_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "audio: no sound device, playing silent: %s\n", SDL_GetError());
    return false;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    std::fprintf(stderr, "audio: the mixer did not open, playing silent: %s\n", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // The device may settle on another rate or channel count than requested; Convert and the bus
  // work from what it really runs at.
  Mix_QuerySpec(&deviceRate_, &deviceFormat_, &deviceChannels_);
  Mix_AllocateChannels(kChannels);
  // The bus works on the 16-bit samples asked for; a device that took
  // another format keeps the mixer's own sum.
  if (deviceFormat_ == AUDIO_S16SYS && kChannels <= MixBus::kMaxChannels) {
    bus_ = std::make_unique<MixBus>(deviceChannels_, deviceRate_);
    Mix_SetPostMix(FromBus, bus_.get());
  }
  open_ = true;
  return true;
}

// Order matters: channels stop and the post-mix hook goes before the chunks are freed, and the bus
// outlives Mix_CloseAudio because the audio thread may call into it until then. A second call
// returns at once, so the destructor may follow an explicit Close.
void SdlAudio::Close() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  Mix_SetPostMix(nullptr, nullptr);
  for (Mix_Chunk* chunk : chunks_) Mix_FreeChunk(chunk);
  chunks_.clear();
  byName_.clear();
  {
    std::lock_guard lock(preparedMutex_);
    for (auto& [name, converted] : prepared_) SDL_free(converted.bytes);
    prepared_.clear();
  }
  loops_.clear();
  Mix_CloseAudio();
  bus_.reset();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
}

// Converts in place, so the buffer is allocated at len_mult times the source size. For example,
// 1000 mono samples at 22050 Hz are 2000 bytes and grow to about 8000 for 16-bit stereo at 44100
// Hz. The caller owns the returned bytes.
SdlAudio::Converted SdlAudio::Convert(const SoundClip& clip) const {
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip.rate, deviceFormat_, Uint8(deviceChannels_),
                        deviceRate_) < 0) {
    std::fprintf(stderr, "audio: clip \"%s\" cannot be converted: %s\n", clip.name.c_str(),
                 SDL_GetError());
    return {};
  }
  const size_t bytes = clip.samples.size() * sizeof(int16_t);
  cvt.len = int(bytes);
  // The mixer frees the buffer with SDL_free when the chunk goes.
  cvt.buf = static_cast<Uint8*>(SDL_malloc(bytes * size_t(std::max(1, cvt.len_mult))));
  if (!cvt.buf) return {};
  std::memcpy(cvt.buf, clip.samples.data(), bytes);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    SDL_free(cvt.buf);
    return {};
  }
  return {cvt.buf, Uint32(cvt.needed ? cvt.len_cvt : cvt.len)};
}

void SdlAudio::Prepare(const SoundClip& clip) {
  if (!open_ || clip.name.empty() || clip.samples.empty() || clip.rate <= 0) return;
  {
    std::lock_guard lock(preparedMutex_);
    if (prepared_.count(clip.name)) return;
  }
  // Converted outside the lock so that a long clip does not hold up Load or other threads.
  const Converted converted = Convert(clip);
  if (!converted.bytes) return;
  std::lock_guard lock(preparedMutex_);
  // Another thread may have stored the same clip meanwhile; the first result stays and this copy
  // is freed.
  if (!prepared_.try_emplace(clip.name, converted).second) SDL_free(converted.bytes);
}

int SdlAudio::Load(const SoundClip& clip) {
  if (!open_ || clip.samples.empty() || clip.rate <= 0) return -1;
  Converted converted;
  if (!clip.name.empty()) {
    auto it = byName_.find(clip.name);
    if (it != byName_.end()) return it->second;
    std::lock_guard lock(preparedMutex_);
    if (auto ready = prepared_.find(clip.name); ready != prepared_.end()) {
      converted = ready->second;
      // Ownership passes to the chunk made below; an entry left here would be freed a second time
      // in Close.
      prepared_.erase(ready);
    }
  }
  if (!converted.bytes) converted = Convert(clip);
  if (!converted.bytes) return -1;
  auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
  if (!chunk) {
    SDL_free(converted.bytes);
    return -1;
  }
  // Marks the samples as owned by the chunk, so Mix_FreeChunk releases them too. It frees the
  // chunk itself with SDL_free, hence SDL_malloc above.
  chunk->allocated = 1;
  chunk->abuf = converted.bytes;
  chunk->alen = converted.length;
  chunk->volume = MIX_MAX_VOLUME;
  chunks_.push_back(chunk);
  const int id = int(chunks_.size() - 1);
  if (!clip.name.empty()) byName_[clip.name] = id;
  return id;
}

// Returns the lowest idle channel, or -1. Paused channels count as playing, so a paused sound
// keeps its place.
int SdlAudio::FreeChannel() const {
  for (int c = 0; c < kChannels; ++c)
    if (!Mix_Playing(c)) return c;
  return -1;
}

void SdlAudio::PlayOnce(int clipId, float volume, float pan) {
  if (!open_ || clipId < 0 || clipId >= int(chunks_.size()) || volume <= 0) return;
  const int channel = FreeChannel();
  if (channel < 0) return;
  // Volume and pan are set before the channel starts so the first samples
  // are already right.
  SetChannelGain(channel, volume, pan);
  StartOnBus(channel);
  Mix_PlayChannel(channel, chunks_[size_t(clipId)], 0);
}

void SdlAudio::SetChannelGain(int channel, float volume, float pan) {
  const float p = std::clamp(pan, -1.f, 1.f);
  // Panning only lowers the far side: pan 0.5 gives left 0.5 and right 1, so at volume 0.8 the bus
  // gets 0.4 and 0.8. Centre leaves both sides at full.
  const float left = std::min(1.f, 1 - p), right = std::min(1.f, 1 + p);
  if (bus_) {
    const float v = std::clamp(volume, 0.f, 1.f);
    bus_->SetGain(channel, v * left, v * right);
    return;
  }
  Mix_Volume(channel, MixVolume(volume));
  Mix_SetPanning(channel, Uint8(std::lround(255 * left)), Uint8(std::lround(255 * right)));
}

// A channel's effects are dropped whenever its chunk ends, so each start
// hands it to the bus again.
void SdlAudio::StartOnBus(int channel) {
  if (!bus_) return;
  // Clearing first keeps ToBus from being registered twice, which would add the channel's samples
  // twice. The bus applies the gain, so the mixer's own volume stays at maximum.
  Mix_UnregisterAllEffects(channel);
  Mix_Volume(channel, MIX_MAX_VOLUME);
  Mix_RegisterEffect(channel, ToBus, nullptr, bus_.get());
}

int SdlAudio::StartLoop(int clipId, float volume) {
  if (!open_ || clipId < 0 || clipId >= int(chunks_.size())) return 0;
  const int channel = FreeChannel();
  if (channel < 0) return 0;
  SetChannelGain(channel, volume, 0);
  StartOnBus(channel);
  if (Mix_PlayChannel(channel, chunks_[size_t(clipId)], -1) < 0) return 0;
  const int handle = nextLoop_++;
  // The chunk is kept beside the channel so StopLoop can tell whether the channel has since gone
  // to another sound.
  loops_[handle] = {channel, chunks_[size_t(clipId)]};
  return handle;
}

void SdlAudio::StopLoop(int handle) {
  auto it = loops_.find(handle);
  if (it == loops_.end()) return;
  // Only stop the channel if it still plays this loop.
  if (Mix_Playing(it->second.channel) && Mix_GetChunk(it->second.channel) == it->second.chunk)
    Mix_HaltChannel(it->second.channel);
  loops_.erase(it);
}

void SdlAudio::SetLoopVolume(int handle, float volume) {
  auto it = loops_.find(handle);
  if (it != loops_.end()) SetChannelGain(it->second.channel, volume, 0);
}

void SdlAudio::PauseAll(bool paused) {
  if (!open_) return;
  if (paused)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
}

int SdlAudio::ChannelsPlaying() const {
  return open_ ? Mix_Playing(-1) : 0;
}

}  // namespace eng::desktop
