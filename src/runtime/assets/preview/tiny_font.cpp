/*
 * Draws text into an image from glyphs stored as strings. DrawText upper-cases each character,
 * looks up its pattern and passes the set pixels, enlarged by the scale, to Blend, which clips
 * them to the image. TextWidth uses the same step of four columns per character, so the two must
 * change together.
 */
#include "runtime/assets/preview/tiny_font.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace eng::preview {
namespace {

// Five rows of three columns, '#' set.
const char* Glyph(char c) {
  switch (c) {
    case 'A':
      return ".#.#.#####.##.#";
    case 'B':
      return "##.#.###.#.###.";
    case 'C':
      return ".###..#..#...##";
    case 'D':
      return "##.#.##.##.###.";
    case 'E':
      return "####..##.#..###";
    case 'F':
      return "####..##.#..#..";
    case 'G':
      return ".###..#.##.#.##";
    case 'H':
      return "#.##.#####.##.#";
    case 'I':
      return "###.#..#..#.###";
    case 'J':
      return "..#..#..##.#.#.";
    case 'K':
      return "#.##.###.#.##.#";
    case 'L':
      return "#..#..#..#..###";
    case 'M':
      return "#.########.##.#";
    case 'N':
      return "##.#.##.##.##.#";
    case 'O':
      return ".#.#.##.##.#.#.";
    case 'P':
      return "##.#.###.#..#..";
    case 'Q':
      return ".#.#.##.###..##";
    case 'R':
      return "##.#.###.#.##.#";
    case 'S':
      return ".###...#...###.";
    case 'T':
      return "###.#..#..#..#.";
    case 'U':
      return "#.##.##.##.####";
    case 'V':
      return "#.##.##.##.#.#.";
    case 'W':
      return "#.##.########.#";
    case 'X':
      return "#.##.#.#.#.##.#";
    case 'Y':
      return "#.##.#.#..#..#.";
    case 'Z':
      return "###..#.#.#..###";
    case '0':
      return "####.##.##.####";
    case '1':
      return ".#.##..#..#.###";
    case '2':
      return "##...#.#.#..###";
    case '3':
      return "##...#.#...###.";
    case '4':
      return "#.##.####..#..#";
    case '5':
      return "####..##...###.";
    case '6':
      return ".###..####.####";
    case '7':
      return "###..#.#..#..#.";
    case '8':
      return "####.#####.####";
    case '9':
      return "####.####..###.";
    case '_':
      return "............###";
    case '-':
      return "......###......";
    case '.':
      return ".............#.";
    case ':':
      return "....#.....#....";
    case '/':
      return "..#..#.#.#..#..";
    case '!':
      return ".#..#..#.....#.";
    case '?':
      return "##...#.#.....#.";
    case '+':
      return "....#.###.#....";
    // A space, like a character with no pattern here, draws nothing but still takes up its width.
    default:
      return "...............";
  }
}

// Pixels off the image are dropped, so text may run over an edge. Only alpha is clamped; the
// colour channels must already lie in 0 to 1. White at alpha 0.5 over 30 gives 15 + 127.5, rounded
// to 143.
void Blend(Image& img, int x, int y, Rgba c) {
  if (x < 0 || y < 0 || x >= img.width || y >= img.height) return;
  uint8_t* p = &img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4];
  float a = std::clamp(c.a, 0.f, 1.f);
  p[0] = uint8_t(std::lround(p[0] * (1 - a) + c.r * 255 * a));
  p[1] = uint8_t(std::lround(p[1] * (1 - a) + c.g * 255 * a));
  p[2] = uint8_t(std::lround(p[2] * (1 - a) + c.b * 255 * a));
  // Taking the larger alpha keeps an opaque image opaque under translucent text.
  p[3] = uint8_t(std::max<int>(p[3], int(a * 255)));
}

}  // namespace

int TextWidth(const std::string& text, int scale) {
  // Three columns and a gap for each byte, the last gap included: "ABC" at scale 2 measures 24,
  // though its glyph cells end at 22.
  return int(text.size()) * 4 * scale;
}

void DrawText(Image& img, int x, int y, const std::string& text, int scale, Rgba color) {
  for (size_t i = 0; i < text.size(); ++i) {
    // toupper is undefined for negative values, which a plain char may hold, hence the cast.
    const char* g = Glyph(char(std::toupper(static_cast<unsigned char>(text[i]))));
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 3; ++col) {
        char bit = g[row * 3 + col];
        if (bit != '#') continue;
        for (int sy = 0; sy < scale; ++sy)
          for (int sx = 0; sx < scale; ++sx)
            Blend(img, x + (int(i) * 4 + col) * scale + sx, y + row * scale + sy, color);
      }
  }
}

}  // namespace eng::preview
