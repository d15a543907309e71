#include "game/mission/para.h"

namespace game {

namespace {
void Show(eng::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}
}  // namespace

void Para::Awake() {
  eng::time::SetTimeScale(1);
  StartCoroutine(ShowObjective());
}

eng::Task Para::ShowObjective() {
  co_await eng::WaitSeconds{7};
  Show(Objective, true);
}

void Para::ObjectiveOK() {
  Show(Objective, false);
  Show(para, false);
  Show(Player, true);
  Show(touch, true);
  Show(control, true);
  Show(minimap, true);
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
