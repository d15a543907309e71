// Laying a text out in its box, on a face where every letter is half the
// pixel size wide and lines are 1.2 pixel sizes apart.
#include <gtest/gtest.h>

#include "param_names.h"
#include "runtime/desktop/text_fit.h"

namespace eng::desktop {
namespace {

const TextMetrics kHalfWidth{
    [](const std::string& line, int px, bool) { return int(line.size()) * px / 2; },
    [](int px, bool) { return px * 6 / 5; }};

struct Case {
  const char* name;
  const char* text;
  int px;
  float boxW, boxH;
  const char* lines;  // as laid out
  int fittedPx;
  bool fits;
  bool wrap = true;
};
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class TextFit : public ::testing::TestWithParam<Case> {};

TEST_P(TextFit, LaysOutInItsBox) {
  const Case& c = GetParam();
  const FittedText f = FitText(kHalfWidth, c.text, c.px, false, c.boxW, c.boxH, c.wrap);
  EXPECT_EQ(f.lines, c.lines);
  EXPECT_EQ(f.pixelSize, c.fittedPx);
  EXPECT_EQ(f.fits, c.fits);
  if (f.fits && c.boxW > 0) {
    EXPECT_LE(f.width, c.boxW);
    if (c.boxH > 0) EXPECT_LE(f.height, c.boxH);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextFit,
    ::testing::Values(
        Case{"fits_as_it_is", "PLAY", 20, 100, 30, "PLAY", 20, true},
        // Two lines fit a tall box at the size asked for.
        Case{"wraps_in_a_tall_box", "MORE FROM OUR STUDIO", 20, 120, 60, "MORE FROM\nOUR STUDIO",
             20, true},
        // A button one line high: the label shrinks rather than wrapping
        // out of its button (17 letters of 8 px fill 136 px).
        Case{"shrinks_on_a_button", "MISSIONS & ARMORY", 20, 136, 24, "MISSIONS & ARMORY", 16,
             true},
        // Smaller and in lines, where one line would be unreadably small.
        Case{"shrinks_then_wraps", "RATE US NOW PLEASE", 20, 60, 50, "RATE US\nNOW\nPLEASE", 14,
             true},
        // The spaces a read-out starts with push its numbers right: never a
        // place to break.
        Case{"leading_spaces_stay", "        :  12 / 30", 20, 200, 80, "        :  12 / 30", 20,
             true},
        // A button's label shrinks even where its button has room for two
        // lines.
        Case{"a_label_keeps_one_line", "MORE GAMES", 20, 80, 60, "MORE GAMES", 16, true, false},
        Case{"line_breaks_kept", "ONE\nTWO", 20, 100, 60, "ONE\nTWO", 20, true},
        Case{"a_long_word_stays_whole", "ARMORY", 20, 20, 100, "ARMORY", 14, false},
        Case{"no_box_no_layout", "ANYTHING AT ALL", 20, 0, 0, "ANYTHING AT ALL", 20, true}),
    sftest::PrintedName());

}  // namespace
}  // namespace eng::desktop
