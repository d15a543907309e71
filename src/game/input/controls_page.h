#pragma once

#include <string>

#include "game/common/banner_room.h"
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
  // The ways back to the screens the page opens from, by name, for when
  // the scene is loaded again under the page (the menu after the layout
  // editor's still): each child of a way carries a Button whose actions are
  // one step towards its screen, taken one a frame, so each step finds what
  // the last one showed started. The steps make no click: nobody tapped.
  eng::GameObject* waysBack = nullptr;
  // Set when the layout editor's still is left for the menu: the menu's
  // page opens as the scene starts, over the screen it was opened from.
  static inline bool openOnArrival = false;
  static inline std::string arrivalWay;
  eng::Picture panel, button, buttonHover;

  // Open, or one of the screens it opened is.
  bool Up() const;
  void Open();
  // Open over a screen with a way back in `waysBack` (its name).
  void OpenFrom(const std::string& way);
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
  void TakeWayBack();
  long backFrame_ = -1;
  std::string way_;                   // the screen under the page, when it has a way back
  eng::GameObject* steps_ = nullptr;  // the way back being taken
  int step_ = 0;
  PageFit fit_;  // this pass's room beside the banner
};

}  // namespace game
