#pragma once

#include "platform/engine.h"

namespace game {

// Starts the scene chain: keeps the screen awake and loads the menu 3.5
// seconds of game time after the splash starts.
class SplashController : public eng::Component {
 public:
  void Start() override;
  void LoadSplash();
  static void Describe(eng::TypeBuilder<SplashController>& t);
};

}  // namespace game
