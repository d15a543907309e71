/*
 * Renders strings through SDL_ttf into cropped textures and keeps them, the opened fonts and the
 * box layouts for reuse across frames. Init settles the font paths and has to run first: until it
 * finds the regular face, Get returns null and the measuring calls give fallback values. Get, Has
 * and Fit stamp what they touch with the current frame number, which EndFrame advances before
 * dropping stale entries. Fit hands Measure and LineSkip to FitText, so layouts are measured with
 * the same fonts Get renders with.
 */
#include "runtime/desktop/text_cache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "runtime/desktop/made_log.h"

namespace eng::desktop {
namespace {

// Frames an unused string stays cached (a few seconds at 60 frames/s).
constexpr long kKeepFrames = 240;

bool Readable(const std::string& path) {
  SDL_RWops* f = SDL_RWFromFile(path.c_str(), "rb");
  if (!f) return false;
  SDL_RWclose(f);
  return true;
}

struct InkBox {
  int x = 0, y = 0, width = 0, height = 0;
};

// The smallest box holding every pixel with any coverage, grown by one clear
// pixel on each side (within the text) so that filtering at its edges reads
// the same blank neighbours as the whole text would. Empty when nothing shows.
InkBox InkOf(const std::vector<uint8_t>& rgba, int width, int height) {
  // The bounds start inverted, so the first inked pixel sets all four, and x1 still at -1
  // afterwards means no pixel had coverage.
  int x0 = width, y0 = height, x1 = -1, y1 = -1;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (rgba[(size_t(y) * size_t(width) + size_t(x)) * 4 + 3] > 0) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  if (x1 < 0) return {};
  // Ink in columns 3 to 5 of a text 10 wide becomes columns 2 to 6, a box 5 wide; ink in column 0
  // gets no margin on that side.
  x0 = std::max(0, x0 - 1), y0 = std::max(0, y0 - 1);
  x1 = std::min(width - 1, x1 + 1), y1 = std::min(height - 1, y1 + 1);
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace

bool TextCache::Init(std::string* error) {
  // Counted by the library: every successful Init is paired with a Quit.
  if (TTF_Init() != 0) {
    if (error) *error = std::string("the font library did not start: ") + TTF_GetError();
    return false;
  }
  // SF_FONT_DIR lets a packaged build carry its own copy of the faces.
  const char* dir = std::getenv("SF_FONT_DIR");
  // An SF_FONT_DIR that is set but empty counts as unset.
  const std::string base = dir && *dir ? dir : "/usr/share/fonts/truetype/dejavu";
  regularPath_ = base + "/DejaVuSans.ttf";
  boldPath_ = base + "/DejaVuSans-Bold.ttf";
  // Set before the faces are looked for, so that the destructor still stops the library when Init
  // returns false over a missing font.
  ready_ = true;
  if (!Readable(regularPath_)) {
    if (error) *error = "font " + regularPath_ + " is missing (install fonts-dejavu-core)";
    fontsFound_ = false;
    return false;
  }
  // A missing bold face is no failure: bold text is then drawn with the regular one.
  if (!Readable(boldPath_)) boldPath_ = regularPath_;
  fontsFound_ = true;
  return true;
}

// Fonts have to be closed before TTF_Quit, and the map can hold nulls for sizes that failed to
// open.
TextCache::~TextCache() {
  entries_.clear();
  for (auto& [key, font] : fonts_)
    if (font) TTF_CloseFont(font);
  if (ready_) TTF_Quit();
}

// Opens a face on its first use at a size and weight. A failure is stored as null too, so it is
// logged once per size and weight and the file is not tried again.
TTF_Font* TextCache::Font(int pixelSize, bool bold) {
  auto key = std::make_pair(pixelSize, bold);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont((bold ? boldPath_ : regularPath_).c_str(), pixelSize);
  if (!font) {
    std::fprintf(stderr, "desktop: font not opened at %d px: %s\n", pixelSize, TTF_GetError());
  } else {
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  }
  fonts_[key] = font;
  return font;
}

// Gives 0 when there is no font or measuring fails, which FitText takes as a line that fits any
// width.
int TextCache::Measure(const std::string& text, int pixelSize, bool bold) {
  TTF_Font* font = fontsFound_ ? Font(pixelSize, bold) : nullptr;
  int w = 0, h = 0;
  if (!font || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

TextCache::Key TextCache::KeyOf(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                                int align) const {
  const bool multiLine = wrapWidth > 0 || text.find('\n') != std::string::npos;
  // Alignment only changes how wrapped lines sit against each other.
  return {text, pixelSize, bold, wrapWidth, multiLine ? align % 3 : 0};
}

// Also true for a text that turned out blank or failed to render, since Get leaves an entry for
// it; a caller making texts ahead therefore does not retry it.
bool TextCache::Has(const std::string& text, int pixelSize, bool bold, int wrapWidth, int align) {
  if (!fontsFound_ || text.empty()) return true;  // nothing to make
  auto it = entries_.find(KeyOf(text, pixelSize, bold, wrapWidth, align));
  if (it == entries_.end()) return false;
  it->second.lastUsed = frame_;
  return true;
}

int TextCache::LineSkip(int pixelSize, bool bold) {
  TTF_Font* font = fontsFound_ ? Font(pixelSize, bold) : nullptr;
  return font ? TTF_FontLineSkip(font) : pixelSize;
}

// The returned reference stays valid until EndFrame drops the layout, as map nodes do not move
// when others are added. Widths 100.0 and 100.1 both round to key 400 and share the layout made
// for whichever came first.
const FittedText& TextCache::Fit(const std::string& text, int pixelSize, bool bold, float boxWidth,
                                 float boxHeight, bool wrap) {
  // Boxes are kept to the quarter pixel: a box sliding in by fractions of a
  // pixel does not lay its text out again every frame.
  auto key = std::make_tuple(text, pixelSize, bold, int(std::lround(boxWidth * 4)),
                             int(std::lround(boxHeight * 4)), wrap);
  auto it = fits_.find(key);
  if (it == fits_.end()) {
    const TextMetrics metrics{
        [this](const std::string& line, int px, bool b) { return Measure(line, px, b); },
        [this](int px, bool b) { return LineSkip(px, b); }};
    it = fits_
             .emplace(key,
                      Fitted{FitText(metrics, text, pixelSize, bold, boxWidth, boxHeight, wrap)})
             .first;
  }
  // Needed for a new layout as well: left at 0, it would look stale to the next EndFrame once more
  // than 240 frames have passed.
  it->second.lastUsed = frame_;
  return it->second.text;
}

const TextCache::Entry* TextCache::Get(const std::string& text, int pixelSize, bool bold,
                                       int wrapWidth, int align) {
  if (!fontsFound_ || text.empty()) return nullptr;
  const Key key = KeyOf(text, pixelSize, bold, wrapWidth, align);
  const bool multiLine = wrapWidth > 0 || text.find('\n') != std::string::npos;
  const int column = std::get<4>(key);
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    it->second.lastUsed = frame_;
    // An entry without a texture records an earlier blank or failed render, so the answer is null
    // without rendering again.
    return it->second.texture.Id() ? &it->second : nullptr;
  }
  // Inserted before rendering, so that every early return below leaves an empty entry behind to
  // remember the failure.
  Entry& entry = entries_[key];
  entry.lastUsed = frame_;
  ++made_;
  NoteMade("text", text);
  TTF_Font* font = Font(pixelSize, bold);
  if (!font) return nullptr;
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* surface = nullptr;
  if (multiLine) {
    // The alignment is state of the font, which is shared by all texts of this size and weight, so
    // it is set again before each wrapped render.
    TTF_SetFontWrappedAlign(font, column == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                  : column == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                                : TTF_WRAPPED_ALIGN_RIGHT);
    // A wrap width of 0 breaks only at the newlines.
    surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, Uint32(wrapWidth));
  } else {
    surface = TTF_RenderUTF8_Blended(font, text.c_str(), white);
  }
  if (!surface) return nullptr;
  // RGBA32 puts the bytes in R, G, B, A order on any machine, which is why InkOf finds the alpha
  // at offset 3.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surface);
  if (!rgba) return nullptr;
  std::vector<uint8_t> pixels(size_t(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  // Copied row by row because a surface's pitch may be larger than its width times 4.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(&pixels[size_t(y) * rgba->w * 4],
                static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch,
                size_t(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  entry.width = rgba->w;
  entry.height = rgba->h;
  SDL_FreeSurface(rgba);
  const InkBox ink = InkOf(pixels, entry.width, entry.height);
  if (ink.width <= 0) return nullptr;  // spaces alone paint nothing
  std::vector<uint8_t> inked(size_t(ink.width) * size_t(ink.height) * 4);
  for (int y = 0; y < ink.height; ++y)
    std::memcpy(&inked[size_t(y) * size_t(ink.width) * 4],
                &pixels[(size_t(ink.y + y) * size_t(entry.width) + size_t(ink.x)) * 4],
                size_t(ink.width) * 4);
  // The count is in pixels, hence the division by 4.
  Premultiply(inked.data(), inked.size() / 4);
  entry.texture.UploadPremultiplied(inked.data(), ink.width, ink.height, GlTexture::Wrap::Clamp,
                                    false);
  entry.inkX = ink.x;
  entry.inkY = ink.y;
  entry.inkWidth = ink.width;
  entry.inkHeight = ink.height;
  return &entry;
}

void TextCache::EndFrame() {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames)
      it = entries_.erase(it);
    else
      ++it;
  }
  for (auto it = fits_.begin(); it != fits_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames)
      it = fits_.erase(it);
    else
      ++it;
  }
}

}  // namespace eng::desktop
