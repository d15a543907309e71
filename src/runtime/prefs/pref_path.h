// Where the game keeps its saved store on this machine.
#pragma once

#include <string>

namespace eng {

// The per-user data folder SDL picks for the game, followed by "prefs.db";
// $HOME/.local/share/strikeforce/prefs.db when SDL cannot name one. The
// folder is created if needed.
std::string DefaultPrefPath();

}  // namespace eng
