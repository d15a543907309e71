// The unlock button of the campaign screen's unlock dialog: buys the campaign
// chosen by the last locked campaign button pressed.
#pragma once

#include "game/menus/picture_button.h"

namespace game {

class MissionUnlock : public PictureButton {
 public:
  // The campaign on sale, 2 or 3; 0 until a locked campaign button is pressed.
  static inline int levelunlocking = 0;

  eng::Picture bgnormalTex;
  eng::Picture bghoverTex;
  eng::Sound btnClick;
  eng::GameObject* insufficientCash = nullptr;

  MissionUnlock()
      : PictureButton({.normal = &bgnormalTex, .hover = &bghoverTex, .click = &btnClick}) {}
  static void Describe(eng::TypeBuilder<MissionUnlock>& t);

 protected:
  void Press() override;
};

}  // namespace game
