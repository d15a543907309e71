#pragma once

#include "game/menus/picture_button.h"

namespace game {

// The map button of the level screen: back to the campaign screen.
class MapButtonClicker : public PictureButton {
 public:
  eng::GameObject* LevelScreen = nullptr;
  eng::GameObject* CompaignScreen = nullptr;
  eng::Picture bgnormalTex;
  eng::Picture bghoverTex;
  eng::Sound btnClick;

  MapButtonClicker()
      : PictureButton(
            {.normal = &bgnormalTex, .hover = &bghoverTex, .click = &btnClick, .volume = 1.0f}) {}
  static void Describe(eng::TypeBuilder<MapButtonClicker>& t);

 protected:
  void Press() override;
};

}  // namespace game
