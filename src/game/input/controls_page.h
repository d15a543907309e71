#pragma once

#include <string>

#include "platform/engine.h"

namespace game {

// The Controls page of the settings, drawn over whatever screen opened it
// (the settings panel, mode selection, the pause panel). Each row changes
// one saved setting at once; "Reset to defaults" brings all back. The
// layout editor and the bindings open from here.
class ControlsPage : public eng::Component {
 public:
  bool open = false;
  eng::GameObject* blocker = nullptr;   // shown while open: keeps taps off the screen below
  eng::GameObject* editor = nullptr;    // the layout editor's object (optional)
  eng::GameObject* bindings = nullptr;  // the bindings page's object (optional)
  // Where there is no editor here (the menu): the level scene whose still
  // the editor is opened over.
  std::string editorScene;
  // Drawn over the whole screen under the page when set: the drawn menu
  // paints its background after the page's blocker would dim it.
  eng::Picture backdrop;
  // Set when the layout editor's still is left for the menu: the menu's
  // page opens as the scene starts, where the player left it.
  static inline bool openOnArrival = false;
  eng::Picture panel, button, buttonHover;

  // Open, or one of the screens it opened is.
  bool Up() const;
  void Open();
  // The back key while Up: the bindings page (unless it waits for a
  // button) or the editor goes back to this page, this page closes. Once a
  // frame, whoever asks.
  void Back();
  // Whether the back key of this frame went to this page or its screens.
  bool TookBackKey() const;
  void Close();
  void OpenEditor();
  void OpenBindings();
  void Start() override;
  void Update() override;
  void OnGUI() override;
  static void Describe(eng::TypeBuilder<ControlsPage>& t);

 private:
  void Row(int setting, float y);
  bool TextButton(eng::Rect r, std::string_view text);
  long backFrame_ = -1;
};

}  // namespace game
