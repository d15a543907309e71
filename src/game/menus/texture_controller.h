// The tab buttons of the picture-button menu: Play, Settings and Weapons.
// Which tab a button stands for is the name of its object ("PlayBtn",
// "Settings", "Weapons"); a press brings that tab's panels in and sends the
// panels of the tab that was open out.
#pragma once

#include "game/menus/picture_button.h"

namespace game {

class TextureController : public PictureButton {
 public:
  // The open tab, shared by every tab button and indicator: 1 Play,
  // 2 Settings, 3 Weapons.
  static inline int texturestate = 1;
  static constexpr int kPlay = 1, kSettings = 2, kWeapons = 3;

  eng::Picture normalTex, hoverTex;
  eng::GameObject* Levelloadobject = nullptr;  // level background (loadAnimation/stopanimation)
  eng::GameObject* Settingobject = nullptr;    // settings panel (SettingAnimationLoader)
  eng::GameObject* weaponobject = nullptr;     // weapon panel (loadWeapongAnimation/stop...)
  eng::GameObject* compaign1Levels = nullptr;  // the four campaigns' level panels
  eng::GameObject* compaign2Levels = nullptr;
  eng::GameObject* compaign3Levels = nullptr;
  eng::GameObject* compaign4Levels = nullptr;
  eng::Sound btnClick;

  TextureController()
      : PictureButton({.normal = &normalTex, .hover = &hoverTex, .click = &btnClick}) {}

  void Start() override;
  static void Describe(eng::TypeBuilder<TextureController>& t);

 protected:
  void Press() override;

 private:
  void CampaignPanelOut();
};

}  // namespace game
