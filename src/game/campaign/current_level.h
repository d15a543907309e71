// The page browser of the level screen: one class-wide page number that the
// arrows move and that picks which campaign's page is visible.
#pragma once

#include "game/menus/picture_button.h"

namespace game {

class CurrentLevel : public PictureButton {
 public:
  static inline int levelcount = 1;

  eng::GameObject* level1 = nullptr;
  eng::GameObject* level2 = nullptr;
  eng::GameObject* level3 = nullptr;
  eng::GameObject* level4 = nullptr;
  eng::Picture bgPlaynormalTex;
  eng::Picture bgPlayhoverTex;
  eng::Sound btnClick;

  // Its click ignores the sound setting.
  CurrentLevel()
      : PictureButton({.normal = &bgPlaynormalTex,
                       .hover = &bgPlayhoverTex,
                       .click = &btnClick,
                       .rule = ClickRule::Always,
                       .volume = 1.0f}) {}
  void Awake() override;
  void Update() override;
  static void Describe(eng::TypeBuilder<CurrentLevel>& t);

 protected:
  void Press() override {}
};

// The page shown for a page number: 1 to 3 as they are, anything else 4.
inline int PageShown(int levelcount) {
  return levelcount >= 1 && levelcount <= 3 ? levelcount : 4;
}

}  // namespace game
