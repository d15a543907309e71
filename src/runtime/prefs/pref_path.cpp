/*
 * Joins the file name to SDL's per-user folder, or to one built from HOME when SDL returns null.
 */
#include "runtime/prefs/pref_path.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace eng {

std::string DefaultPrefPath() {
  if (char* folder = SDL_GetPrefPath("strikeforce", "strikeforce")) {
    std::string path = std::string(folder) + "prefs.db";
    SDL_free(folder);
    return path;
  }
  const char* home = std::getenv("HOME");
  // With HOME unset or empty the path becomes relative to the working directory:
  // ./.local/share/strikeforce.
  std::filesystem::path folder =
      std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "strikeforce";
  std::error_code ignored;  // opening the store reports a missing folder by name
  std::filesystem::create_directories(folder, ignored);
  return (folder / "prefs.db").string();
}

}  // namespace eng
