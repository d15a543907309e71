// What SDL's disk audio driver recorded: the mixer's output as raw signed
// 16-bit samples, in the format the game opens its device with.
#pragma once

#include <string>

namespace render_check {

struct AudioLevel {
  long samples = 0;      // over all channels
  long loudSamples = 0;  // beyond the dither a silent mix never reaches
  int peak = 0;
  long clippedSamples = 0;       // at the very end of the 16-bit range
  double firstLoudSeconds = -1;  // into the recording, -1 when nothing is loud
};

// A missing file reads as no samples at all.
AudioLevel ReadDiskAudio(const std::string& path);

}  // namespace render_check
