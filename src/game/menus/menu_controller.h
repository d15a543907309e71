// A companion for menu scenes reached from a mission: removes the fade the
// mission's player left behind, and quits at once on the back key. Keep it
// out of a scene whose main menu asks before leaving: it would quit before
// the exit dialog could be answered.
#pragma once

#include "platform/engine.h"

namespace game {

class MenuController : public eng::Component {
 public:
  eng::GameObject* fadein = nullptr;

  void Start() override;
  void Update() override;
  static void Describe(eng::TypeBuilder<MenuController>& t);
};

}  // namespace game
