/*
 * Sets the time scale to 1, then a coroutine shows the objective panel seven seconds later.
 * Confirming it through ObjectiveOK hides the opening's objects and shows the player and his
 * controls. A file-wide pointer to the enabled instance lets ObjectiveUp answer without a
 * reference to it.
 */
#include "game/mission/para.h"
#include "game/common/scene_objects.h"

namespace game {

namespace {
const Para* gPlaying = nullptr;  // the opening of the mission being played
}  // namespace

void Para::Awake() {
  eng::time::SetTimeScale(1);
  StartCoroutine(ShowObjective());
}

eng::Task Para::ShowObjective() {
  co_await eng::WaitSeconds{7};
  SetShown(Objective, true);
}

void Para::OnEnable() {
  gPlaying = this;
}

void Para::OnDisable() {
  // Another instance may have enabled itself since, and its entry must stay.
  if (gPlaying == this) gPlaying = nullptr;
}

bool Para::ObjectiveUp() {
  return gPlaying && gPlaying->Objective && gPlaying->Objective->activeInHierarchy();
}

void Para::ObjectiveOK() {
  SetShown(Objective, false);
  SetShown(para, false);
  SetShown(Player, true);
  SetShown(touch, true);
  SetShown(control, true);
  SetShown(minimap, true);
}

void Para::Describe(eng::TypeBuilder<Para>& t) {
  t.Field("Objective", &Para::Objective)
      .Field("para", &Para::para)
      .Field("Player", &Para::Player)
      .Field("touch", &Para::touch)
      .Field("control", &Para::control)
      .Field("minimap", &Para::minimap)
      .Method("ObjectiveOK", &Para::ObjectiveOK);
}
SF_COMPONENT(Para);

}  // namespace game
