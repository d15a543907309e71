// sf_asset_preview: shows what the data files make.
//   sf_asset_preview [--out sheet.png] [--cell N] [--only PREFIX]
//                    [--wav FOLDER] [--textures tex.png] files.json...
//   sf_asset_preview --picture NAME --size N --out picture.png files.json...
// With --picture the file is that one picture at N x N pixels (the web
// app's icons), not a sheet.
// The sheet draws each picture on a checkerboard (so transparency shows)
// with its label roughly where the renderer puts it, and its name below.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/assets/catalogue.h"
#include "runtime/assets/preview/png_file.h"
#include "runtime/assets/preview/tiny_font.h"
#include "runtime/assets/preview/wav_file.h"
#include "runtime/assets/raster.h"
#include "runtime/assets/textures.h"

namespace {

using namespace eng;

// Blends straight-alpha pixels over a destination taken as opaque, dropping those that fall
// outside it. A source value of 200 with alpha 128 over 30 gives 30 * 0.498 + 200 * 0.502, which
// rounds to 115.
void Blit(Image& dst, const Image& src, int ox, int oy) {
  for (int y = 0; y < src.height; ++y)
    for (int x = 0; x < src.width; ++x) {
      int dx = ox + x, dy = oy + y;
      if (dx < 0 || dy < 0 || dx >= dst.width || dy >= dst.height) continue;
      const uint8_t* s = &src.rgba[(size_t(y) * size_t(src.width) + size_t(x)) * 4];
      uint8_t* d = &dst.rgba[(size_t(dy) * size_t(dst.width) + size_t(dx)) * 4];
      float a = s[3] / 255.f;
      for (int c = 0; c < 3; ++c) d[c] = uint8_t(std::lround(d[c] * (1 - a) + s[c] * a));
      d[3] = 255;
    }
}

// Width and height must be set first, as they size the buffer. The grey goes into the alpha bytes
// too, so the loop puts those back to opaque.
void Fill(Image& img, uint8_t grey) {
  img.rgba.assign(size_t(img.width) * size_t(img.height) * 4, grey);
  for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
}

// Only the right and bottom edges are clipped, so x0 and y0 must not be negative. The 8-pixel
// squares are counted from the image's corner, not the cell's: pixel (8, 0) gets 70 and (8, 8)
// gets 95.
void Checker(Image& img, int x0, int y0, int w, int h) {
  for (int y = y0; y < y0 + h && y < img.height; ++y)
    for (int x = x0; x < x0 + w && x < img.width; ++x) {
      uint8_t v = ((x / 8 + y / 8) % 2) ? 70 : 95;
      uint8_t* d = &img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4];
      d[0] = v, d[1] = v, d[2] = uint8_t(v + 8), d[3] = 255;
    }
}

Image Sheet(AssetCatalogue& cat, int cell, const std::string& only) {
  std::vector<std::string> names;
  // rfind from position 0 tests for a prefix; an empty prefix matches every name.
  for (auto& n : cat.PictureNames())
    if (n.rfind(only, 0) == 0) names.push_back(n);
  const int cols = 6, nameRow = 14, pad = 6;
  // Rounds up, so 7 names take (7 + 5) / 6 = 2 rows. With no names the sheet still has one empty
  // row.
  const int rows = std::max(1, int((names.size() + cols - 1) / cols));
  Image sheet;
  sheet.width = cols * (cell + pad) + pad;
  sheet.height = rows * (cell + nameRow + pad) + pad;
  Fill(sheet, 30);
  for (size_t i = 0; i < names.size(); ++i) {
    const PictureDesc& p = *cat.Picture(names[i]);
    int cx = pad + int(i % cols) * (cell + pad), cy = pad + int(i / cols) * (cell + nameRow + pad);
    Checker(sheet, cx, cy, cell, cell);
    // The smaller ratio makes both sides fit: a 200 x 100 picture in a 160 cell is scaled by 0.8
    // to 160 x 80 and centred.
    float scale = std::min(float(cell) / float(p.width), float(cell) / float(p.height));
    // At least one pixel a side, because RasterizePicture takes a size of 0 to mean the picture's
    // own.
    int w = std::max(1, int(p.width * scale)), h = std::max(1, int(p.height * scale));
    Image img = RasterizePicture(p, w, h);
    int px = cx + (cell - w) / 2, py = cy + (cell - h) / 2;
    Blit(sheet, img, px, py);
    if (!p.label.empty()) {
      // Glyphs are 5 rows high, so a label size of 0.25 on an 80-pixel picture gives 20 / 5 =
      // scale 4. The scale then drops until the label fits the width, but not below 1, where a
      // long label may still stick out.
      int s = std::max(1, int(std::lround(h * p.labelSize / 5)));
      while (s > 1 && preview::TextWidth(p.label, s) > w) --s;
      preview::DrawText(sheet, px + (w - preview::TextWidth(p.label, s)) / 2, py + (h - 5 * s) / 2,
                        p.label, s, p.labelColor);
    }
    std::string shown = names[i];
    while (preview::TextWidth(shown, 2) > cell && shown.size() > 1) shown.pop_back();
    // A character takes 8 pixels at scale 2, so a 160-pixel cell holds 20 of them; a longer name
    // is written at scale 1.
    int scaleName = preview::TextWidth(names[i], 2) <= cell ? 2 : 1;
    if (scaleName == 1) shown = names[i];
    preview::DrawText(sheet, cx, cy + cell + 3, shown, scaleName, {0.9f, 0.9f, 0.8f, 1});
  }
  return sheet;
}

Image TextureSheet(int size) {
  const auto& names = TextureNames();
  const int cols = 5, pad = 6, nameRow = 14, cell = size * 2;
  // The + 1 makes room for the "unknown" cell added below, and cols - 1 rounds up: 9 names make 10
  // cells in 2 rows.
  const int rows = int((names.size() + 1 + cols - 1) / cols);
  Image sheet;
  sheet.width = cols * (cell + pad) + pad;
  sheet.height = rows * (cell + nameRow + pad) + pad;
  Fill(sheet, 30);
  std::vector<std::string> all = names;
  all.push_back("unknown");
  for (size_t i = 0; i < all.size(); ++i) {
    Image t = MakeTexture(all[i], size);
    int cx = pad + int(i % cols) * (cell + pad), cy = pad + int(i / cols) * (cell + nameRow + pad);
    // Two by two, so a seam would show as a cross.
    for (int ty = 0; ty < 2; ++ty)
      for (int tx = 0; tx < 2; ++tx) Blit(sheet, t, cx + tx * size, cy + ty * size);
    preview::DrawText(sheet, cx, cy + cell + 3, all[i], 2, {0.9f, 0.9f, 0.8f, 1});
  }
  return sheet;
}

// Reads all options before loading, so their order does not matter. --picture writes its one file
// and returns; otherwise the sheet, the textures and the sounds are each made if their option was
// given.
int Run(int argc, char** argv) {
  std::string out, wav, textures, only, picture;
  int cell = 160, size = 0;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Captures the loop's `i` by reference and moves it past the value, so the value is not read
    // again as an option or a file.
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) throw std::runtime_error(a + " needs a value");
      return argv[++i];
    };
    if (a == "--out")
      out = next();
    else if (a == "--wav")
      wav = next();
    else if (a == "--textures")
      textures = next();
    else if (a == "--only")
      only = next();
    else if (a == "--picture")
      picture = next();
    else if (a == "--size")
      size = std::stoi(next());
    else if (a == "--cell")
      cell = std::max(16, std::stoi(next()));
    else if (a == "--help" || a == "-h") {
      std::puts(
          "sf_asset_preview [--out sheet.png] [--cell N] [--only PREFIX] [--wav FOLDER]\n"
          "                 [--textures tex.png] files.json...\n"
          "sf_asset_preview --picture NAME --size N --out picture.png files.json...");
      return 0;
    } else
      files.push_back(a);
  }
  AssetCatalogue cat;
  // With no files the catalogue stays empty, which is enough for --textures.
  if (!files.empty()) cat.LoadFiles(files);
  if (!picture.empty()) {
    const PictureDesc* p = cat.Picture(picture);
    if (!p)
      throw std::runtime_error("--picture " + picture + ": no such picture in the files given");
    // Size starts at 0, so leaving out --size with --picture also ends here.
    if (size < 1 || size > 4096) throw std::runtime_error("--size: expected 1 to 4096 pixels");
    if (out.empty()) throw std::runtime_error("--picture needs --out FILE");
    preview::WritePng(out, RasterizePicture(*p, size, size));
    std::printf("%s: %s at %d x %d\n", out.c_str(), picture.c_str(), size, size);
    return 0;
  }
  if (!out.empty()) {
    preview::WritePng(out, Sheet(cat, cell, only));
    std::printf("%s: %zu pictures\n", out.c_str(), cat.PictureNames().size());
  }
  if (!textures.empty()) {
    preview::WritePng(textures, TextureSheet(128));
    std::printf("%s: %zu textures\n", textures.c_str(), TextureNames().size());
  }
  if (!wav.empty()) {
    std::filesystem::create_directories(wav);
    for (const auto& name : cat.SoundNames()) {
      // --only filters the sounds by the same prefix rule as the pictures.
      if (name.rfind(only, 0) != 0) continue;
      auto t0 = std::chrono::steady_clock::now();
      // The first request for this name, so the time measured includes the synthesis and not just
      // a lookup.
      const SoundClip* clip = cat.Clip(name);
      double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      int peak = 0;
      // Widened to int first, so that a sample of -32768 counts as 32768.
      for (int16_t s : clip->samples) peak = std::max(peak, std::abs(int(s)));
      preview::WriteWav(wav + "/" + name + ".wav", *clip);
      std::printf("%-16s %6.2f s  peak %5d  made in %6.1f ms\n", name.c_str(), clip->seconds(),
                  peak, ms);
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Also catches what std::stoi throws for a value that is not a number.
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sf_asset_preview: %s\n", e.what());
    return 1;
  }
}
