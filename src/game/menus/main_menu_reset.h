// What every entry into the main menu does: music and sound effects on again,
// every weapon counted as owned, and the game clock running. A mission's
// panels stop game time and Home leaves it stopped; the menu's panels fade on
// game time, so a menu left at time scale 0 would freeze half-drawn.
#pragma once

namespace game {

// Writes "music" = 1, "soundfx" = 1, then "Gun2" to "Gun6" = 1, in that order,
// and sets the time scale to 1.
void ResetOnMainMenu();

}  // namespace game
