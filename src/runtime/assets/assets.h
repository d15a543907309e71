// Pictures and sounds are described as data and made at load time: nothing
// is downloaded. A picture is a small vector drawing (fill, border, shapes,
// label); a sound is a recipe for a synthesizer.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/color.h"

namespace eng {

// One vector shape inside a picture, in the picture's own unit square
// (0,0 top-left .. 1,1 bottom-right), so a picture scales without losing shape.
struct PictureShape {
  enum class Kind { Rect, RoundRect, Circle, Triangle, Line, Polygon } kind = Kind::Rect;
  // Rect/RoundRect: x, y, w, h. Circle: x, y, w, h of the ellipse's box, or
  // cx, cy (radius from `radius`), or cx, cy, r. Triangle: three points;
  // Line: a polyline of two or more points; Polygon: three or more points,
  // filled even-odd. Points are x0,y0,x1,y1,...
  std::vector<float> points;
  Rgba color;
  // RoundRect corner radius, or a centred Circle's radius; like every length
  // here a fraction of the picture's shorter side, so circles stay round.
  float radius = 0;
  // Line width. For the other kinds a thickness > 0 draws only the outline,
  // that wide, inside the shape's edge; 0 fills the shape.
  float thickness = 0;
};

struct PictureDesc {
  std::string name;
  int width = 64;  // nominal size in pixels (the aspect ratio is what matters)
  int height = 64;
  Rgba fill{0, 0, 0, 0};
  Rgba border{0, 0, 0, 0};
  float borderWidth = 0;        // fraction of the shorter side
  float cornerRadius = 0;       // fraction of the shorter side
  Rgba gradientTo{0, 0, 0, 0};  // when a > 0 the fill fades to this colour towards the bottom
  std::vector<PictureShape> shapes;
  std::string label;  // drawn live by the renderer so it stays crisp
  Rgba labelColor;
  float labelSize = 0.5f;  // fraction of the picture height
};

struct SoundDesc {
  std::string name;
  // "click", "tone", "noise", "shot", "reload", "empty", "step", "jump",
  // "land", "pain", "death", "music", ... : the synthesizer's recipes.
  std::string recipe = "click";
  float seconds = 0.1f;
  float frequency = 440;
  float volume = 1;
  uint32_t seed = 1;
  std::map<std::string, float> params;  // recipe-specific knobs
};

// Mono 16-bit PCM at `rate` Hz.
struct SoundClip {
  std::string name;
  int rate = 22050;
  std::vector<int16_t> samples;
  float seconds() const { return rate ? float(samples.size()) / float(rate) : 0.f; }
};

// Straight RGBA8 pixels, rows top to bottom.
struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

}  // namespace eng
