// A companion for menu scenes reached from a mission: removes the fade the
// mission's player left behind, and quits at once on the back key. Keep it
// out of a scene whose main menu asks before leaving: it would quit before
// the exit dialog could be answered. Over the Controls page, and on a screen
// with a Back button, the back key goes back a screen instead.
#pragma once

#include "platform/engine.h"

namespace game {

class ControlsPage;

class MenuController : public eng::Component {
 public:
  eng::GameObject* fadein = nullptr;
  ControlsPage* controlsPage = nullptr;

  void Start() override;
  void Update() override;
  static void Describe(eng::TypeBuilder<MenuController>& t);

 private:
  bool heldForScreen_ = false;  // the back key went down for the page or a screen's Back
};

}  // namespace game
