#include "game/autoplay/bot_profile.h"

namespace game {

namespace {
// The novice is a first-time phone player: he takes about 400 ms to react,
// turns no faster than a thumb drags comfortably and his aim wanders by a
// few degrees. The expert reacts and turns fast and aims close.
const BotProfile kProfiles[] = {
    {"expert", 0.18f, 540, 0.4f, 0.3f, 2.f, 26, true, 1.55f, 1, 45, 90},
    {"novice", 0.4f, 150, 3.f, 0.6f, 4.5f, 16, false, 1.15f, 0, 50, 90},
};
}  // namespace

const BotProfile* FindProfile(const std::string& name) {
  for (const BotProfile& p : kProfiles)
    if (p.name == name) return &p;
  return nullptr;
}

std::vector<std::string> ProfileNames() {
  std::vector<std::string> names;
  for (const BotProfile& p : kProfiles) names.push_back(p.name);
  return names;
}

}  // namespace game
