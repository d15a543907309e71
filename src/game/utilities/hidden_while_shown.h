// Keeps scene parts out of sight while another part is on the screen over
// them: the training range's intro title and line would otherwise show
// through the weapon box, across the weapon's name. What it hid comes back
// when the part over them goes.
#pragma once

#include <vector>

#include "platform/engine.h"

namespace game {

class HiddenWhileShown : public eng::Component {
 public:
  eng::GameObject* over = nullptr;
  std::vector<eng::GameObject*> hide;

  void Update() override;
  static void Describe(eng::TypeBuilder<HiddenWhileShown>& t);

 private:
  std::vector<eng::GameObject*> hidden_;
};

}  // namespace game
