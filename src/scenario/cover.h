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

}  // namespace scenario
