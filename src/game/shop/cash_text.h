#pragma once

#include "platform/engine.h"

namespace game {

// Shows the saved cash balance in the screen text of its own object.
class CashText : public eng::Component {
 public:
  void Update() override;
  static void Describe(eng::TypeBuilder<CashText>&) {}
};

}  // namespace game
