/*
 * Polls `over` each frame and remembers which parts it switched off.
 */
#include "game/utilities/hidden_while_shown.h"

namespace game {

void HiddenWhileShown::Update() {
  const bool up = over && over->activeInHierarchy();
  if (up) {
    // Only parts active now are recorded, so one that was already off stays off afterwards.
    for (eng::GameObject* o : hide)
      if (o && o->activeSelf()) {
        o->SetActive(false);
        hidden_.push_back(o);
      }
    return;
  }
  for (eng::GameObject* o : hidden_) o->SetActive(true);
  hidden_.clear();
}

void HiddenWhileShown::Describe(eng::TypeBuilder<HiddenWhileShown>& t) {
  t.Field("over", &HiddenWhileShown::over).Field("hide", &HiddenWhileShown::hide);
}
SF_COMPONENT(HiddenWhileShown);

}  // namespace game
