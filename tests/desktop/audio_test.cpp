/*
 * Exercises SdlAudio without sound hardware by choosing an SDL audio driver through the
 * environment before each Open. Synthesised sine clips go in through Load, and the ids that come
 * back feed the loop and one-shot calls. Results are judged by ids, by the count of playing
 * channels and, with the disk driver, by the samples written to a file.
 */
#include "runtime/desktop/sdl_audio.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace eng::desktop {
namespace {

// The sample count is seconds times rate, so 0.2 s gives 4410 samples.
SoundClip Tone(const std::string& name, float seconds) {
  SoundClip clip;
  clip.name = name;
  clip.rate = 22050;
  clip.samples.resize(size_t(seconds * float(clip.rate)));
  for (size_t i = 0; i < clip.samples.size(); ++i)
    clip.samples[i] = int16_t(12000 * std::sin(float(i) * 2 * 3.14159f * 440 / 22050.f));
  return clip;
}

TEST(SdlAudio, ClipsAreCachedByNameAndLoopsStop) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlAudio audio;
  ASSERT_TRUE(audio.Open());
  const int a = audio.Load(Tone("beep", 0.2f));
  ASSERT_GE(a, 0);
  // The second clip is longer yet gets the first id, so the name alone decides a cache hit.
  EXPECT_EQ(audio.Load(Tone("beep", 0.5f)), a);
  EXPECT_NE(audio.Load(Tone("boop", 0.2f)), a);
  EXPECT_EQ(audio.Load(SoundClip{}), -1);

  const int loop = audio.StartLoop(a, 0.5f);
  ASSERT_GT(loop, 0);
  EXPECT_EQ(audio.ChannelsPlaying(), 1);
  audio.SetLoopVolume(loop, 0.1f);
  audio.StopLoop(loop);
  EXPECT_EQ(audio.ChannelsPlaying(), 0);
  audio.StopLoop(loop);   // a second stop is harmless
  audio.PlayOnce(-5, 1);  // unknown ids are ignored
}

TEST(SdlAudio, WithoutADeviceEverythingIsANoOp) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  SdlAudio audio;
  EXPECT_FALSE(audio.Open());
  EXPECT_EQ(audio.Load(Tone("beep", 0.1f)), -1);
  EXPECT_EQ(audio.StartLoop(0, 1), 0);
  audio.PlayOnce(0, 1);
  audio.PauseAll(true);
}

// The disk driver writes what the device would have played to a file: a
// played clip must show up there as sound, louder on the side it is panned to.
TEST(SdlAudio, PlayedClipReachesTheDevice) {
  const auto path = std::filesystem::temp_directory_path() / "sf_desktop_audio_test.raw";
  // A file left by an earlier run could satisfy the checks below without any sound being played.
  std::filesystem::remove(path);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", path.string().c_str(), 1);
  {
    SdlAudio audio;
    ASSERT_TRUE(audio.Open());
    const int id = audio.Load(Tone("tone", 0.3f));
    audio.PlayOnce(id, 1.f, -1.f);  // hard left
    // Longer than the 0.3 s clip, so it can play out before the scope ends.
    SDL_Delay(500);
  }
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  ASSERT_GT(bytes.size(), 1000u);
  const auto* s = reinterpret_cast<const int16_t*>(bytes.data());
  double left = 0, right = 0;
  // Samples are interleaved left then right; the i + 1 bound drops an unpaired last one.
  for (size_t i = 0; i + 1 < bytes.size() / 2; i += 2) {
    left += std::abs(s[i]);
    right += std::abs(s[i + 1]);
  }
  EXPECT_GT(left, 1e6);
  EXPECT_LT(right, left * 0.05);
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace eng::desktop
