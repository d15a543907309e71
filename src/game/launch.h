// How the game was launched: options the command line passes to the game.
#pragma once

namespace game {

struct Launch {
  bool classicMenu = false;  // the menu scene opens with the drawn main menu
  unsigned seed = 1;
  bool showFps = false;
};

void Configure(const Launch& launch);
const Launch& CurrentLaunch();

}  // namespace game
