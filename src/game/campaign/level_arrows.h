// The level screen's page arrows: they browse campaign pages 1 to 3 and keep
// the four campaign panels in step with the page.
#pragma once

#include "game/campaign/end_stop_arrow.h"

namespace game {

class LevelPageArrow : public EndStopArrow {
 public:
  eng::GameObject* compaign1Levels = nullptr;
  eng::GameObject* compaign2Levels = nullptr;
  eng::GameObject* compaign3Levels = nullptr;
  eng::GameObject* compaign4Levels = nullptr;

  static void Describe(eng::TypeBuilder<LevelPageArrow>& t);

 protected:
  void ShowPanelOfPage() const;
};

class leftLevelChange : public LevelPageArrow {
 public:
  void Start() override;
  static void Describe(eng::TypeBuilder<leftLevelChange>&) {}

 protected:
  bool AtEnd() const override;
  void Step() override;
};

class rightLevelChange : public LevelPageArrow {
 public:
  void Update() override;
  static void Describe(eng::TypeBuilder<rightLevelChange>&) {}

 protected:
  bool AtEnd() const override;
  void Step() override;
};

}  // namespace game
