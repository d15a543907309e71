// What every entry into the main menu does to the saved store: music and
// sound effects on again, and every weapon counted as owned.
#pragma once

namespace game {

// Writes "music" = 1, "soundfx" = 1, then "Gun2" to "Gun6" = 1, in that order.
void ResetOnMainMenu();

}  // namespace game
