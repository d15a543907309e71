#include "game/menus/menu_controller.h"

namespace game {

// A death fade ends with its mission; this clears one that a scene of its own
// kept on purpose.
void MenuController::Start() {
  fadein = eng::FindWithTag("fadein");
  if (fadein) eng::Destroy(fadein);
}

void MenuController::Update() {
  if (eng::input::BackKey()) eng::app::Quit();
}

void MenuController::Describe(eng::TypeBuilder<MenuController>& t) {
  t.Field("fadein", &MenuController::fadein);
}
SF_COMPONENT(MenuController);

}  // namespace game
