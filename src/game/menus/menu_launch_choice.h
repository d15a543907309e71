// Picks which main menu the menu scene opens with. Launched with
// "--menu classic" the drawn main menu replaces the panel menu: its object is
// shown and the panel menu's objects are hidden before they wake, so the
// panel menu makes none of its start-up calls. It also puts away the busy
// indicator of a load that waited for the menu.
#pragma once

#include <vector>

#include "platform/engine.h"

namespace game {

class MenuLaunchChoice : public eng::Component {
 public:
  std::vector<eng::GameObject*> panelMenu;  // hidden in the classic menu
  eng::GameObject* classicMenu = nullptr;   // carries MainMenu; inactive in the scene

  void Awake() override;
  void Start() override;
  static void Describe(eng::TypeBuilder<MenuLaunchChoice>& t);
};

}  // namespace game
