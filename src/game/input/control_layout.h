// Where the mission's touch controls sit: the scene's positions, or the
// player's own layout from the layout editor, kept per aspect-ratio class
// of the screen (a layout made on a tall phone does not fit a tablet).
//
// All rectangles are in canvas units (1280 x 800, origin top-left), the
// units the scene places the controls in.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace game {

enum HudControl { kStick, kFire, kAim, kReload, kJump, kSwitch, kPause, kHudControlCount };
inline constexpr std::array<std::string_view, kHudControlCount> kHudControlNames = {
    "joystick", "fire", "aim", "reload", "jump", "switch", "pause"};
int HudControlByName(std::string_view name);  // -1 when unknown

// The classes a screen's width-to-height ratio falls in, nearest first.
std::string_view AspectClass(int width, int height);
inline constexpr std::array<std::string_view, 5> kAspectClasses = {"4:3", "16:10", "16:9", "19.5:9",
                                                                   "21:9"};

// What the editor lets a control do on a screen of one aspect class.
struct LayoutLimits {
  eng::Rect safe;       // no part of a control may leave it
  float grid = 10;      // positions and sizes snap to multiples of this
  float minSize = 60;   // the smaller side of a control
  float maxSize = 400;  // the larger side of a control
};
LayoutLimits LimitsFor(std::string_view aspectClass);

using Layout = std::array<eng::Rect, kHudControlCount>;

bool Overlap(const eng::Rect& a, const eng::Rect& b);
// The rectangle the editor gives control `which` when the player asks for
// `want`: the size kept in the limits (the shape kept), snapped to the
// grid, moved back into the safe area. Empty when it would then overlap
// another control: the control stays where it was.
std::optional<eng::Rect> Place(const Layout& layout, int which, eng::Rect want,
                               const LayoutLimits& limits);
// The same rectangle seen in a mirror down the middle of the canvas (the
// left-handed layout).
eng::Rect Mirrored(const eng::Rect& r);

// The mirror puts the right side's buttons where the left side's read-outs
// are drawn (the jump button on the health read-out): each control of
// `layout` but the pause button that lies on one of `keepOff` is moved
// straight down until it is off them, where that room is inside the safe
// area and free of the other controls; else it stays.
void MoveOffReadouts(Layout& layout, const std::vector<eng::Rect>& keepOff,
                     const LayoutLimits& limits);

// The saved store's key of one control's rectangle for an aspect class.
std::string LayoutKey(std::string_view aspectClass, int control);
// The player's rectangle for the control, or empty when none is saved (or
// the saved text is not four numbers, which is logged).
std::optional<eng::Rect> SavedRect(std::string_view aspectClass, int control);
void SaveRect(std::string_view aspectClass, int control, const eng::Rect& r);
// Back to the scene's position: one control, or all of an aspect class.
void ForgetRect(std::string_view aspectClass, int control);
void ForgetLayout(std::string_view aspectClass);
// Raised by every save and reset, so a running mission places its controls
// again without reading the texts every frame.
long LayoutRevision();

}  // namespace game
