// Gives a text that a shared scene part brings a wording of this scene's own
// (the training range's briefing goal, say, in place of the campaigns' one).
#pragma once

#include <string>

#include "platform/engine.h"

namespace game {

class TextOverride : public eng::Component {
 public:
  eng::GameObject* target = nullptr;  // carries the ScreenText
  std::string text;

  void Awake() override;
  static void Describe(eng::TypeBuilder<TextOverride>& t);
};

}  // namespace game
