#pragma once

#include <string>

#include "platform/engine.h"

namespace game {

class GUI_Controller;
class LayoutEditor;
class Para;

// The layout editor opened from the menu's Controls page: the menu has no
// mission HUD, so "Edit layout" there loads a level scene with this
// component in it. The level is held still at the player's start with its
// touch controls shown and the editor over them; when the editor is done
// the menu comes back with its Controls page open. In a level started any
// other way the component does nothing.
class LayoutPreview : public eng::Component {
 public:
  // Set by the menu just before it loads the level; read (and cleared) as
  // the level starts.
  static inline bool requested = false;

  Para* briefing = nullptr;          // hands the player's view and controls over
  GUI_Controller* hud = nullptr;     // its play state is held paused
  LayoutEditor* editor = nullptr;    // shown over the still level
  std::string returnScene = "Menu";  // loaded when the editor is done

  // Whether this level is the editor's still.
  bool Previewing() const { return step_ > 0; }
  void Start() override;
  void Update() override;
  static void Describe(eng::TypeBuilder<LayoutPreview>& t);

 private:
  void HoldStill();
  int step_ = 0;  // 0 idle; 1, 2 controls starting; 3 editing; 4 leaving
};

}  // namespace game
