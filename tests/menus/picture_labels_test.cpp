// A picture's label reads on a plain ground: no icon of the picture runs
// under its letters. The level screen's map button once had its folded map
// over the M of MAP.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "runtime/assets/catalogue.h"
#include "runtime/assets/raster.h"
#include "runtime/desktop/overlay_pass.h"
#include "runtime/desktop/text_cache.h"

namespace {

// Where the renderer writes the label, in the picture's own pixels: centred,
// as wide and tall as the laid-out text. Every row of that block must be of
// one colour (a gradient or a highlight's edge runs across, never along, a
// row); an icon under the letters breaks a row.
std::string Crossing(const eng::PictureDesc& p, eng::desktop::TextCache& faces) {
  eng::Draw2D d;
  d.picture = &p;
  d.w = float(p.width);
  d.h = float(p.height);
  const eng::desktop::TextBox box = eng::desktop::LabelBoxOf(d, 1);
  const eng::desktop::FittedText& text =
      faces.Fit(p.label, box.pixelSize, true, box.width, box.height, box.wrap);
  const eng::Image image = eng::RasterizePicture(p);
  const int x0 = (p.width - text.width) / 2, y0 = (p.height - text.height) / 2;
  for (int y = std::max(0, y0); y < std::min(p.height, y0 + text.height); ++y) {
    const uint8_t* first = &image.rgba[size_t(y * image.width + x0) * 4];
    for (int x = x0; x < x0 + text.width; ++x) {
      const uint8_t* at = &image.rgba[size_t(y * image.width + x) * 4];
      for (int c = 0; c < 4; ++c)
        if (std::abs(int(at[c]) - int(first[c])) > 24)
          return "\"" + p.label + "\" crosses a shape at " + std::to_string(x) + "," +
                 std::to_string(y) + " of " + std::to_string(p.width) + "x" +
                 std::to_string(p.height);
    }
  }
  return "";
}

TEST(PictureLabels, RunOverNoShapeOfTheirPicture) {
  eng::AssetCatalogue catalogue;
  catalogue.LoadFolder(SF_ASSETS_DIR);
  eng::desktop::TextCache faces;
  std::string error;
  if (!faces.Init(&error)) GTEST_SKIP() << error;
  for (const std::string& name : catalogue.PictureNames()) {
    const eng::PictureDesc* p = catalogue.Picture(name);
    if (!p || p->label.empty()) continue;
    EXPECT_EQ(Crossing(*p, faces), "") << name;
  }
}

}  // namespace
