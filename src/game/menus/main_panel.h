// The main menu of the menu scene: a banner, the settings reset of every
// entry into the menu, Play (to mode selection), the store links and the
// exit dialog. Its buttons are scene buttons bound to the actions below; it
// draws nothing itself.
#pragma once

#include <string>

#include "platform/engine.h"

namespace game {

class Main : public eng::Component {
 public:
  eng::Camera* maincamera = nullptr;
  eng::GameObject* Loading = nullptr;                 // overlay while panels switch
  eng::GameObject* VehicleSelction = nullptr;         // the mode-selection panel
  eng::GameObject* MainMenupanel = nullptr;           // this menu's panel
  eng::GameObject* vehicleselectionscript = nullptr;  // carries ModeSelection
  eng::GameObject* mainmenuscript = nullptr;          // carries this component
  eng::Sound click;
  eng::GameObject* exitdialoge = nullptr;  // Yes and No bound to the dialog actions
  // A line that says, for a few seconds, that a link went to the browser or
  // that no browser could be opened: otherwise a tap on a link seems to do
  // nothing on a desktop.
  eng::GameObject* linkNotice = nullptr;  // carries a ScreenText
  std::string openingText = "Opening your browser...";
  std::string noBrowserText = "No browser could be opened on this device";
  float noticeSeconds = 3;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void playClickSound();
  void Play();
  void RateUsButton();
  void Kestrel();
  void Marlin();
  void Osprey();
  void MoreAppsButton();
  void ExitFun();
  void ExitDialogYesButton();
  void ExitDialogNoButton();
  void Wait();
  void WaitPlay() {}
  static void Describe(eng::TypeBuilder<Main>& t);

 private:
  eng::Task WaitSequence();
  void ClickAndOpen(const char* setting);
  double noticeUntil_ = -1;
  // The back key was already down when the menu came up: that press went
  // back from the screen before (mode selection, the tabbed menu) and does
  // not ask to quit.
  bool heldFromBefore_ = false;
};

}  // namespace game
