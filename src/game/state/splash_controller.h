#pragma once

#include <memory>

#include "platform/engine.h"

namespace game {

// Starts the scene chain: keeps the screen awake and loads the menu 3.5
// seconds of game time after the splash starts. The load is asked for at
// once and held until then, so that the menu is made while the splash
// stands and its first frame is as quick as any other.
class SplashController : public eng::Component {
 public:
  void Start() override;
  void LoadSplash();
  static void Describe(eng::TypeBuilder<SplashController>& t);

 private:
  std::shared_ptr<eng::scenes::AsyncLoad> menu_;
};

}  // namespace game
