/*
 * Chooses the arrow's picture from AtEnd, which each derived arrow answers, on waking, on every
 * update and as the pointer enters or leaves.
 */
#include "game/campaign/end_stop_arrow.h"

namespace game {

void EndStopArrow::Awake() {
  onetime = true;
  Show(AtEnd() ? lastTex : bgnormalTex);
}

void EndStopArrow::Update() {
  // Asked on every update because something other than this arrow's own press can move the
  // position.
  if (AtEnd()) {
    Show(lastTex);
    onetime = true;
  } else if (onetime) {
    Show(bgnormalTex);
    onetime = false;
  }
}

void EndStopArrow::OnPointerEnter() {
  Show(AtEnd() ? lastTex : bghoverTex);
}
void EndStopArrow::OnPointerExit() {
  Show(AtEnd() ? lastTex : bgnormalTex);
}

void EndStopArrow::Describe(eng::TypeBuilder<EndStopArrow>& t) {
  t.Field("btnClick", &EndStopArrow::btnClick)
      .Field("bgnormalTex", &EndStopArrow::bgnormalTex)
      .Field("bghoverTex", &EndStopArrow::bghoverTex)
      .Field("lastTex", &EndStopArrow::lastTex)
      .Field("onetime", &EndStopArrow::onetime);
}

SF_COMPONENT_WITH_BASE(EndStopArrow, PictureButton);

}  // namespace game
