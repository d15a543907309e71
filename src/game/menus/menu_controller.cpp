#include "game/menus/menu_controller.h"

#include "game/input/controls_page.h"

namespace game {

// A death fade ends with its mission; this clears one that a scene of its own
// kept on purpose.
void MenuController::Start() {
  fadein = eng::FindWithTag("fadein");
  if (fadein) eng::Destroy(fadein);
}

void MenuController::Update() {
  // The page takes the key on the frame it goes down, whichever of the two
  // runs first; a key still held after the page closed is that same press.
  if (controlsPage && (controlsPage->Up() || controlsPage->TookBackKey())) {
    heldOverPage_ = true;
    return;
  }
  if (!eng::input::BackKey()) heldOverPage_ = false;
  if (eng::input::BackKey() && !heldOverPage_) eng::app::Quit();
}

void MenuController::Describe(eng::TypeBuilder<MenuController>& t) {
  t.Field("fadein", &MenuController::fadein).Field("controlsPage", &MenuController::controlsPage);
}
SF_COMPONENT(MenuController);

}  // namespace game
