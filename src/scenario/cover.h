// What the overlay draws over an object's picture or text: the share of its
// rectangle under later pictures and texts, and which objects they are.
#pragma once

#include <vector>

#include "platform/object.h"

namespace scenario {

struct Cover {
  bool drawn = false;                      // the object shows a picture or a text at all
  double share = 0;                        // 0..1 of its rectangle
  std::vector<const eng::GameObject*> by;  // in draw order, bottom first
};

// The object's own children are part of it (a button's label), not a cover.
Cover CoverOf(const eng::GameObject& target);

// The topmost picture drawn over the object's own at a window pixel, whether
// or not it takes touches (a lock overlay hides a button all the same); null
// when none is. Its children do not count.
const eng::GameObject* DrawnOverAt(const eng::GameObject& target, eng::Vec2 pixel);

}  // namespace scenario
