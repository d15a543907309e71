/*
 * Writes a clip as a 44-byte header followed by its samples.
 */
#include "runtime/assets/preview/wav_file.h"

#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace eng::preview {
namespace {
// Lowest byte first, as WAV requires, whatever the machine's own byte order.
void Put32(std::ofstream& f, uint32_t v) {
  for (int i = 0; i < 4; ++i) f.put(char((v >> (8 * i)) & 255));
}
void Put16(std::ofstream& f, uint16_t v) {
  f.put(char(v & 255));
  f.put(char(v >> 8));
}
}  // namespace

void WriteWav(const std::string& path, const SoundClip& clip) {
  std::ofstream f(path, std::ios::binary);
  if (!f) throw std::runtime_error(path + ": cannot create the file");
  const uint32_t bytes = uint32_t(clip.samples.size() * 2);
  f.write("RIFF", 4);
  // Leaves out the 8 bytes of the tag and this field itself.
  Put32(f, 36 + bytes);
  f.write("WAVEfmt ", 8);
  Put32(f, 16);
  Put16(f, 1);  // PCM
  Put16(f, 1);  // mono
  Put32(f, uint32_t(clip.rate));
  // Bytes per second: two for each mono sample.
  Put32(f, uint32_t(clip.rate) * 2);
  Put16(f, 2);
  Put16(f, 16);
  f.write("data", 4);
  Put32(f, bytes);
  for (int16_t s : clip.samples) Put16(f, uint16_t(s));
  // Stream errors stick, so one check covers the earlier writes.
  if (!f) throw std::runtime_error(path + ": writing failed");
}

}  // namespace eng::preview
