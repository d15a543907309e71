#pragma once

#include <string>

#include "game/common/banner_room.h"
#include "platform/engine.h"

namespace game {

class ControlsPage;

// The bindings page, opened from the Controls page: the keyboard and mouse
// bindings on the left, the controller's on the right. A tap on a binding
// waits for the next key, mouse button or controller button (Escape keeps
// the old one); two actions on the same button are marked; "Reset
// bindings" brings the defaults back.
class BindingsPage : public eng::Component {
 public:
  ControlsPage* page = nullptr;  // opened again by Back
  eng::Picture panel, button, buttonHover;
  int waiting = -1;  // the binding waiting for a button; -1 none

  void Update() override;
  void OnGUI() override;
  void OnDisable() override;
  void Back();
  // Whether this frame's key went to a binding (or gave one up), so the
  // back key of the same frame is not taken as leaving the page.
  bool JustBound() const;
  static void Describe(eng::TypeBuilder<BindingsPage>& t);

 private:
  std::string Pressed();  // what went down this frame, in binding names; "" nothing
  void Row(int id, float x, float y);
  bool mouseWas_[2] = {true, true};
  unsigned padWas_ = ~0u;  // bit per controller button, held last frame
  long boundFrame_ = -1;
  PageFit fit_;  // this pass's room beside the banner
};

}  // namespace game
