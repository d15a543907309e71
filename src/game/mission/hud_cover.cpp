/*
 * Lists the enabled covers, so that AnyUp is true while at least one is up.
 */
#include "game/mission/hud_cover.h"

#include <algorithm>
#include <vector>

namespace game {

namespace {
std::vector<const HudCover*> up;
}  // namespace

HudCover::~HudCover() {
  // A cover destroyed while listed would leave a dangling pointer and keep AnyUp true.
  std::erase(up, this);
}

void HudCover::OnEnable() {
  if (std::find(up.begin(), up.end(), this) == up.end()) up.push_back(this);
}

void HudCover::OnDisable() {
  std::erase(up, this);
}

bool HudCover::AnyUp() {
  return !up.empty();
}

void HudCover::Describe(eng::TypeBuilder<HudCover>&) {}
SF_COMPONENT(HudCover);

}  // namespace game
