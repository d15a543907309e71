/*
 * Derives the card's rectangles from the window size and turns a card into a list of 2D draw
 * commands. LayoutFor depends on nothing but its arguments, so drawing and hit testing agree on
 * the close button as long as both pass the same size. DrawCard appends from back to front:
 * background, panel, texts, then the button and its mark.
 */
#include "runtime/adcard/card_layout.h"

#include <algorithm>
#include <cmath>

namespace eng::adcard {

namespace {

// Any letter without its own case still gets a colour, so the card can be drawn.
Rgba NetworkColor(char network) {
  switch (network) {
    case 'A':
      return {0.20f, 0.45f, 0.85f, 1};
    case 'B':
      return {0.85f, 0.45f, 0.15f, 1};
    case 'C':
      return {0.25f, 0.65f, 0.35f, 1};
    default:
      return {0.60f, 0.30f, 0.75f, 1};
  }
}

Draw2D Fill(const Rect& r, Rgba color) {
  Draw2D d;
  d.kind = Draw2D::Kind::Fill;
  d.x = r.x, d.y = r.y, d.w = r.w, d.h = r.h;
  d.color = color;
  return d;
}

Draw2D Text(const Rect& r, std::string text, float size, Rgba color, bool bold) {
  Draw2D d;
  d.kind = Draw2D::Kind::Text;
  d.x = r.x, d.y = r.y, d.w = r.w, d.h = r.h;
  d.text = std::move(text);
  d.fontSize = size;
  d.color = color;
  d.bold = bold;
  d.align = 4;
  return d;
}

std::string KindCaption(const ads::Card& card) {
  // The fallback also guarantees that kind[0] exists. Kind "video", network B and placement "menu"
  // give "Video from network B  (menu)".
  std::string kind = card.kind.empty() ? "ad" : card.kind;
  kind[0] = char(std::toupper(static_cast<unsigned char>(kind[0])));
  std::string caption = kind + " from network " + card.network;
  if (!card.placement.empty()) caption += "  (" + card.placement + ")";
  return caption;
}

}  // namespace

CardLayout LayoutFor(int width, int height) {
  // Raised to at least 1 so that no rectangle collapses to nothing or turns negative.
  float w = float(std::max(width, 1)), h = float(std::max(height, 1));
  float unit = std::min(w, h);
  CardLayout l;
  l.screen = {0, 0, w, h};
  l.panel = {w * 0.08f, h * 0.08f, w * 0.84f, h * 0.84f};
  l.letter = {w * 0.25f, h * 0.18f, w * 0.5f, h * 0.42f};
  l.caption = {w * 0.1f, h * 0.62f, w * 0.8f, h * 0.08f};
  l.countdown = {w * 0.1f, h * 0.72f, w * 0.8f, h * 0.08f};
  // Sized by the shorter side so that it stays square. At 1280 x 800 the button is 88 wide with a
  // margin of 32, which puts its left edge at 1160.
  float button = unit * 0.11f;
  l.close = {w - unit * 0.04f - button, unit * 0.04f, button, button};
  return l;
}

std::string CountdownText(double secondsLeft) {
  // Rounds up, so 2.1 shows 3 and 0 appears only when the time is over. Taking off 1e-9 keeps a
  // rounding error just above 3 from showing 4; negative time counts as 0.
  int s = int(std::ceil(std::max(0.0, secondsLeft) - 1e-9));
  return "Closes in " + std::to_string(s);
}

void DrawCard(const ads::Card& card, double secondsLeft, const CardLayout& l,
              std::vector<Draw2D>& out) {
  float h = l.screen.h;
  Rgba tone = NetworkColor(card.network);
  out.push_back(Fill(l.screen, {0.04f, 0.04f, 0.06f, 1}));
  // The panel takes the network's colour at 35 percent, so the letter in full colour stands out on
  // it.
  out.push_back(Fill(l.panel, {tone.r * 0.35f, tone.g * 0.35f, tone.b * 0.35f, 1}));
  out.push_back(Text(l.letter, std::string(1, card.network), h * 0.36f, tone, true));
  out.push_back(Text(l.caption, KindCaption(card), h * 0.045f, {0.9f, 0.9f, 0.92f, 1}, false));
  out.push_back(
      Text(l.countdown, CountdownText(secondsLeft), h * 0.04f, {0.75f, 0.75f, 0.8f, 1}, false));
  out.push_back(Fill(l.close, {0.92f, 0.92f, 0.95f, 1}));
  out.push_back(Text(l.close, "X", l.close.h * 0.6f, {0.1f, 0.1f, 0.12f, 1}, true));
}

}  // namespace eng::adcard
