// A level button of the campaign map: stores the level to play, hands the
// mission scene's name to the loading screen and shows it. Which levels can
// be pressed at all is up to the slot display; the button has no lock test.
#pragma once

#include <string>

#include "game/menus/picture_button.h"

namespace game {

class LevelButtonClicker : public PictureButton {
 public:
  int loadcampaign = 1;
  std::string levelname;
  int loadlevel = 0;  // from the object's name: the buttons are named "1", "2", ...
  eng::Sound btnClick;
  eng::GameObject* loading = nullptr;

  LevelButtonClicker() : PictureButton({.click = &btnClick, .volume = 1.0f}) {}
  void Start() override;
  void Update() override;
  static void Describe(eng::TypeBuilder<LevelButtonClicker>& t);

 protected:
  void Press() override;
};

// The number label on a level button.
class LevelLoader : public eng::Component {
 public:
  int loadcampaign = 1;
  std::string levelname;
  int loadlevel = 0;  // from its own screen text
  eng::ScreenPicture* bg = nullptr;

  void Start() override;
  static void Describe(eng::TypeBuilder<LevelLoader>& t);
};

// "GamePlay1".."GamePlay4" for campaigns 1 to 4; null for any other number.
const char* MissionSceneOf(int campaign);

}  // namespace game
