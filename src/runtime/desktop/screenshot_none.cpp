// The browser build has no PNG library: screenshots of the page are the
// browser's business, so asking the game for one says so instead.
#include "runtime/desktop/screenshot.h"

namespace eng::desktop {

bool WritePng(const Image&, const std::string& path, std::string* error) {
  if (error) *error = path + ": this build writes no PNG files (take the browser's screenshot)";
  return false;
}

bool ReadPng(const std::string& path, Image*, std::string* error) {
  if (error) *error = path + ": this build reads no PNG files";
  return false;
}

}  // namespace eng::desktop
