// The main menu drawn in the immediate-mode GUI: background, title and five
// picture buttons laid out on a 1280 x 800 canvas stretched to the screen,
// and an exit dialog that replaces the buttons while it is open. Opened in
// place of the panel menu by the "--menu classic" launch option. CONTROLS
// opens the Controls page, which then has the screen to itself.
#pragma once

#include "platform/engine.h"

namespace game {

class ControlsPage;

class MainMenu : public eng::Component {
 public:
  float originalWidth = 1280;
  float originalHeight = 800;
  eng::Vec3 scale{1.f};
  // The skin's looks: the buttons carry no text, their pictures are the button.
  eng::gui::Skin skin;
  eng::Picture bg, title;
  eng::Picture playstyle, morestyle, ratestyle, exitstyle, controlsstyle;
  eng::Picture exittexture;
  eng::Picture yesbtn, nobtn;
  eng::GameObject* mapSelection = nullptr;
  ControlsPage* controlsPage = nullptr;  // no CONTROLS button when unset
  bool exitbox = false;

  void Start() override;
  void OnGUI() override;
  static void Describe(eng::TypeBuilder<MainMenu>& t);

 private:
  bool LookButton(eng::Rect rect, eng::Picture look);
};

}  // namespace game
