// How the game was launched: options the command line passes to the game.
#pragma once

#include <string>

namespace game {

struct Launch {
  bool classicMenu = false;  // the menu scene opens with the drawn main menu
  unsigned seed = 1;
  bool showFps = false;
  std::string autoplay;  // bot profile that plays every mission; "" = a person plays
};

void Configure(const Launch& launch);
const Launch& CurrentLaunch();

}  // namespace game
