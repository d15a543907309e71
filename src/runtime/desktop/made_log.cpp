#include "runtime/desktop/made_log.h"

#include <algorithm>

namespace eng::desktop {
namespace {
std::string gMade;  // the renderer runs on one thread
// A text's first characters name it well enough.
constexpr size_t kNameChars = 24;
}  // namespace

void NoteMade(const char* kind, const std::string& name) {
  if (!gMade.empty()) gMade += ',';
  gMade += kind;
  gMade += ':';
  std::string shown = name.substr(0, kNameChars);
  std::replace_if(
      shown.begin(), shown.end(), [](char c) { return c == ' ' || c == '\n' || c == '\t'; }, '_');
  gMade += shown.empty() ? "?" : shown;
}

std::string TakeMade() {
  std::string out;
  out.swap(gMade);
  return out;
}

}  // namespace eng::desktop
