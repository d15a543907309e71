#include "game/menus/menu_controller.h"

#include "game/common/back_press.h"
#include "game/input/controls_page.h"
#include "game/menus/back_key_button.h"

namespace game {

// A death fade ends with its mission; this clears one that a scene of its own
// kept on purpose.
void MenuController::Start() {
  fadein = eng::FindWithTag("fadein");
  if (fadein) eng::Destroy(fadein);
}

void MenuController::Update() {
  if (!eng::input::BackKey()) {
    heldForScreen_ = false;
    return;
  }
  // The page, or a screen with a Back button, takes the key on the frame it
  // goes down, whichever runs first; a key still held after the page closed
  // or the screen went back is that same press. Asked only while the key is
  // down: whether a Back button could be tapped is a hit test of the screen.
  const bool pageHasIt = controlsPage && (controlsPage->Up() || controlsPage->TookBackKey());
  if (pageHasIt || BackPressTaken() || BackKeyButton::AnyReady()) {
    heldForScreen_ = true;
    return;
  }
  if (!heldForScreen_) eng::app::Quit();
}

void MenuController::Describe(eng::TypeBuilder<MenuController>& t) {
  t.Field("fadein", &MenuController::fadein).Field("controlsPage", &MenuController::controlsPage);
}
SF_COMPONENT(MenuController);

}  // namespace game
