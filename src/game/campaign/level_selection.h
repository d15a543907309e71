// The level-selection panels of the mode route: a grid of level buttons for
// one campaign, a lock dialog for levels not yet reached, and Back to mode
// selection. One controller per campaign; they differ in their keys, their
// mission scene and whether they call the ads.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine.h"

namespace game {

class LevelSelectionPanel : public eng::Component {
 public:
  eng::Sound click;
  std::vector<eng::GameObject*> levelButton;  // level order; child 0 is the lock overlay
  eng::GameObject* loading = nullptr;
  int levelNum = 1;
  int unlockLevelNum = 0;
  eng::GameObject* lockDialog = nullptr;
  eng::GameObject* levelSelectionPanel = nullptr;
  eng::GameObject* levelSelectionScript = nullptr;
  eng::GameObject* VSPanel = nullptr;
  eng::GameObject* VSSScript = nullptr;

  void Awake() override;
  void OnEnable() override;

  void LoadLevel(const std::string& levelName);
  void selectlevel();
  void nextButtonFunction();
  void OkButtonClick();
  void BackButton();
  void unlocklevelbutton();
  void playClickSound();
  void unlockLevels(int num);
  void Wait();
  void WaitforBack();

  // 1, 2 or 3.
  virtual int Campaign() const = 0;
  static void Describe(eng::TypeBuilder<LevelSelectionPanel>& t);

 private:
  // Campaign 3's panel was shipped without any ad calls.
  bool CallsAds() const { return Campaign() != 3; }
  void StorePick();
  void ShowLockDialogIfLocked();
};

class Levelselection : public LevelSelectionPanel {
 public:
  int Campaign() const override { return 1; }
  static void Describe(eng::TypeBuilder<Levelselection>&) {}
};

class Levelselection1 : public LevelSelectionPanel {
 public:
  int Campaign() const override { return 2; }
  static void Describe(eng::TypeBuilder<Levelselection1>&) {}
};

class Levelselection2 : public LevelSelectionPanel {
 public:
  int Campaign() const override { return 3; }
  static void Describe(eng::TypeBuilder<Levelselection2>&) {}
};

}  // namespace game
