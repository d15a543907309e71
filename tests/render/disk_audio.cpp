/*
 * Reads a raw recording one sample at a time and keeps only running totals, so the recording is
 * never held in memory whole.
 */
#include "disk_audio.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>

namespace render_check {

AudioLevel ReadDiskAudio(const std::string& path) {
  constexpr double kSamplesPerSecond = 2 * 44100;  // stereo at the game's rate
  AudioLevel level;
  std::ifstream in(path, std::ios::binary);
  int16_t sample = 0;
  while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) {
    ++level.samples;
    int magnitude = std::abs(int(sample));
    if (magnitude > 100) {
      // The count already includes this sample, hence the minus one: a first loud sample at index
      // 88200 gives 1.0 s.
      if (level.loudSamples == 0)
        level.firstLoudSeconds = double(level.samples - 1) / kSamplesPerSecond;
      ++level.loudSamples;
    }
    if (magnitude > level.peak) level.peak = magnitude;
    // The lowest sample, -32768, has magnitude 32768, so both ends of the range count.
    if (magnitude >= 32767) ++level.clippedSamples;
  }
  return level;
}

}  // namespace render_check
