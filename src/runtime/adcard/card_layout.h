// Where the parts of a full-screen ad card sit in a window, and the 2D
// drawing of the card.
#pragma once

#include <string>
#include <vector>

#include "platform/ad_networks.h"
#include "platform/math.h"
#include "runtime/render_frame.h"

namespace eng::adcard {

struct CardLayout {
  Rect screen;  // window pixels, origin top-left
  Rect panel;
  Rect letter;
  Rect caption;
  Rect countdown;
  Rect close;
};

CardLayout LayoutFor(int width, int height);
// "Closes in 3" from the seconds left, rounded up.
std::string CountdownText(double secondsLeft);
void DrawCard(const ads::Card& card, double secondsLeft, const CardLayout& layout,
              std::vector<Draw2D>& out);

}  // namespace eng::adcard
