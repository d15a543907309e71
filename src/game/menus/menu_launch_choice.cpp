#include "game/menus/menu_launch_choice.h"

#include "game/launch.h"

namespace game {

void MenuLaunchChoice::Awake() {
  if (!CurrentLaunch().classicMenu) return;
  for (eng::GameObject* o : panelMenu)
    if (o) o->SetActive(false);
  if (classicMenu) classicMenu->SetActive(true);
}

void MenuLaunchChoice::Start() {
  // Home and the way back from the layout editor wait for the menu with the
  // busy indicator up: whichever menu opens, it is here.
  eng::app::StopBusyIndicator();
}

void MenuLaunchChoice::Describe(eng::TypeBuilder<MenuLaunchChoice>& t) {
  t.Field("panelMenu", &MenuLaunchChoice::panelMenu)
      .Field("classicMenu", &MenuLaunchChoice::classicMenu);
}
SF_COMPONENT(MenuLaunchChoice);

}  // namespace game
