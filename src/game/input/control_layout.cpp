/*
 * Works out where the touch controls may sit and keeps the player's own rectangles as short texts
 * in the saved preferences. For an edit, AspectClass picks the class of the screen, LimitsFor
 * gives its safe area, Place turns a wish into an allowed rectangle and SaveRect stores it;
 * SavedRect reads it back. Saves and resets raise one counter in memory, which LayoutRevision
 * returns. Its value means nothing beyond whether it changed.
 */
#include "game/input/control_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "platform/engine.h"

namespace game {

namespace {
long g_revision = 0;
// Same order as kAspectClasses: AspectClass finds an index here and uses it there. The shared size
// catches a missing entry but not a swapped one.
constexpr std::array<float, kAspectClasses.size()> kRatios = {4.f / 3, 16.f / 10, 16.f / 9,
                                                              19.5f / 9, 21.f / 9};
}  // namespace

int HudControlByName(std::string_view name) {
  for (int i = 0; i < kHudControlCount; ++i)
    if (kHudControlNames[i] == name) return i;
  return -1;
}

// 2400 x 1080 gives 2.22, which is 0.06 from 19.5:9 and 0.11 from 21:9, so "19.5:9" wins. A tie
// stays with the earlier class, and a zero side counts as 1 so nothing is divided by zero.
std::string_view AspectClass(int width, int height) {
  // Portrait screens are measured the way the game is held: sideways.
  const float ratio = float(std::max(width, height)) / float(std::max(1, std::min(width, height)));
  size_t best = 0;
  for (size_t i = 1; i < kRatios.size(); ++i)
    if (std::fabs(ratio - kRatios[i]) < std::fabs(ratio - kRatios[best])) best = i;
  return kAspectClasses[best];
}

LayoutLimits LimitsFor(std::string_view aspectClass) {
  // Wide phones round their corners and cut a notch into one long side, so
  // the sides keep more room there.
  const bool tall = aspectClass == "19.5:9" || aspectClass == "21:9";
  // On the 1280 x 800 canvas a tall screen keeps x 70 to 1210, the others x 20 to 1260; both keep
  // y 20 to 780.
  const float side = tall ? 70.f : 20.f, edge = 20.f;
  LayoutLimits l;
  l.safe = {side, edge, eng::kCanvasWidth - 2 * side, eng::kCanvasHeight - 2 * edge};
  return l;
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap and controls
// can sit side by side on the grid.
bool Overlap(const eng::Rect& a, const eng::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

std::optional<eng::Rect> Place(const Layout& layout, int which, eng::Rect want,
                               const LayoutLimits& limits) {
  const eng::Rect& was = layout[which];
  // The shape stays the control's own; only its scale changes.
  const float aspect = was.w > 0 && was.h > 0 ? was.h / was.w : 1.f;
  float w = want.w;
  const float shortSide = std::min(1.f, aspect), longSide = std::max(1.f, aspect);
  // Both limits are turned into limits on the width. A 100 x 50 control has aspect 0.5, so its
  // width stays between 60 / 0.5 = 120 and 400.
  w = std::clamp(w, limits.minSize / shortSide, limits.maxSize / longSide);
  // The safe area comes last and so wins over the minimum size.
  w = std::min({w, limits.safe.w, limits.safe.h / aspect});
  auto snap = [&](float v) { return std::round(v / limits.grid) * limits.grid; };
  eng::Rect r;
  r.w = std::max(limits.grid, snap(w));
  // The height follows the snapped width and is then snapped itself, so the shape holds only to
  // the nearest grid step: width 130 at aspect 0.75 gives 97.5, then 100.
  r.h = std::max(limits.grid, snap(r.w * aspect));
  // Resizing keeps the control's centre where the fingers are.
  const eng::Vec2 centre = want.Center();
  r.x = snap(centre.x - r.w / 2);
  r.y = snap(centre.y - r.h / 2);
  const eng::Rect& s = limits.safe;
  // The lower bound is rounded up to the grid and the upper one down, so clamping cannot push the
  // snapped position off the grid or past the safe area.
  r.x = std::clamp(r.x, std::ceil(s.x / limits.grid) * limits.grid,
                   std::floor((s.x + s.w - r.w) / limits.grid) * limits.grid);
  r.y = std::clamp(r.y, std::ceil(s.y / limits.grid) * limits.grid,
                   std::floor((s.y + s.h - r.h) / limits.grid) * limits.grid);
  for (int i = 0; i < kHudControlCount; ++i)
    if (i != which && Overlap(r, layout[i])) return std::nullopt;
  return r;
}

// A rectangle at x 40, 100 wide, lands at x 1140; mirroring it again brings it back.
eng::Rect Mirrored(const eng::Rect& r) {
  return {eng::kCanvasWidth - r.x - r.w, r.y, r.w, r.h};
}

void MoveOffReadouts(Layout& layout, const std::vector<eng::Rect>& keepOff,
                     const LayoutLimits& limits) {
  for (int i = 0; i < kHudControlCount; ++i) {
    if (i == kPause) continue;
    eng::Rect r = layout[i];
    // The rectangle only ever moves down, in one pass over the read-outs. A later push can land it
    // on a read-out already passed, so all of them are tested again below.
    for (const eng::Rect& k : keepOff)
      if (Overlap(r, k)) r.y = std::max(r.y, k.y + k.h);
    if (r.y == layout[i].y || r.y + r.h > limits.safe.y + limits.safe.h) continue;
    bool free = true;
    for (const eng::Rect& k : keepOff) free = free && !Overlap(r, k);
    // The layout is changed in place, so later controls are tested against those already moved.
    // The pause button never moves but still blocks a place.
    for (int j = 0; j < kHudControlCount; ++j) free = free && (j == i || !Overlap(r, layout[j]));
    if (free) layout[i] = r;
  }
}

std::string LayoutKey(std::string_view aspectClass, int control) {
  return "layout." + std::string(aspectClass) + "." + std::string(kHudControlNames[control]);
}

// An empty text means nothing saved, which is what the Forget functions write. A fifth word after
// the numbers, or a width or height of zero or less, makes the whole text unusable.
std::optional<eng::Rect> SavedRect(std::string_view aspectClass, int control) {
  const std::string key = LayoutKey(aspectClass, control);
  const std::string text = eng::Prefs().GetString(key);
  if (text.empty()) return std::nullopt;
  std::istringstream in(text);
  eng::Rect r;
  std::string rest;
  if (!(in >> r.x >> r.y >> r.w >> r.h) || (in >> rest) || r.w <= 0 || r.h <= 0) {
    eng::app::Log("saved layout \"" + key + "\": \"" + text +
                  "\" is not x y width height; the scene's position is used");
    return std::nullopt;
  }
  return r;
}

// The four numbers are in the order SavedRect reads them, for example "70 20 130 100".
void SaveRect(std::string_view aspectClass, int control, const eng::Rect& r) {
  char text[64];
  std::snprintf(text, sizeof text, "%g %g %g %g", r.x, r.y, r.w, r.h);
  eng::Prefs().SetString(LayoutKey(aspectClass, control), text);
  ++g_revision;
}

void ForgetRect(std::string_view aspectClass, int control) {
  eng::Prefs().SetString(LayoutKey(aspectClass, control), "");
  ++g_revision;
}

// Only this class's keys are cleared. The counter rises once after the batch, so the whole reset
// counts as one change.
void ForgetLayout(std::string_view aspectClass) {
  eng::Prefs().Batch([&] {
    for (int i = 0; i < kHudControlCount; ++i)
      eng::Prefs().SetString(LayoutKey(aspectClass, i), "");
  });
  ++g_revision;
}

long LayoutRevision() {
  return g_revision;
}

}  // namespace game
