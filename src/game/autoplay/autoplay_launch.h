// The bot as the command line's --autoplay asks for it.
#pragma once

namespace game {

// Called after every frame: when a mission scene has loaded, the launch's
// bot profile takes it over. With `reportAndQuit` it prints the result when
// the mission ends and quits the game (the play-test's runs).
void KeepAutoplayOn(bool reportAndQuit);

}  // namespace game
