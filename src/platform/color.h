// A colour with alpha, each channel 0..1: what scene files, pictures, lights
// and the GUI all paint with.
#pragma once

namespace eng {

struct Rgba {
  float r = 1, g = 1, b = 1, a = 1;
};

}  // namespace eng
