// Attract mode: after a while with nobody at the main menu, the bot plays a
// mission behind the game's title; the first touch, click, key or controller
// press ends it and brings the menu back as it was. The mission plays on a
// sandbox store, so a demonstration saves nothing: no progress, no best
// time, no setting.
#pragma once

#include <string>
#include <vector>

#include "platform/engine.h"

namespace game {

// On the menu scene: counts the real seconds in which nobody touched the
// main menu, and starts the demonstration when they reach `idleSeconds`.
class AttractMode : public eng::Component {
 public:
  std::vector<eng::GameObject*> menus;     // one of them shown: a main menu is up
  std::vector<eng::GameObject*> blockers;  // one of them shown (a dialog): nobody is idle
  float idleSeconds = 40;
  std::string scene = "GamePlay1";
  int level = 1;
  std::string profile = "expert";
  // Runs without a window (scenario scripts) leave the menu alone unless a
  // script switches this on.
  bool inHeadless = false;
  float idle = 0;  // published: the seconds counted so far

  void Update() override;
  static void Describe(eng::TypeBuilder<AttractMode>& t);
};

// The demonstration itself, on an object kept across the scene loads.
class AttractPlay : public eng::Component {
 public:
  std::string profile = "expert";
  std::string title = "STRIKE FORCE";
  std::string prompt = "TOUCH TO PLAY";
  float endedFor = 0;  // real seconds since the bot's mission ended

  // Puts the sandbox store in place and loads the mission.
  static void Begin(const std::string& scene, int level, const std::string& profile);
  // The saved store back, and the menu.
  static void End();
  static bool Running();

  void Update() override;
  void OnGUI() override;
  void OnDestroy() override;
  static void Describe(eng::TypeBuilder<AttractPlay>& t);

 private:
  float shownFor_ = 0;
  bool botStarted_ = false;
};

}  // namespace game
