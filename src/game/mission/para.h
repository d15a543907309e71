#pragma once

#include "platform/engine.h"

namespace game {

// The mission's opening: the intro runs, the objective panel appears after
// seven seconds, and confirming it hands the player control.
class Para : public eng::Component {
 public:
  eng::GameObject* Objective = nullptr;
  eng::GameObject* para = nullptr;
  eng::GameObject* Player = nullptr;
  eng::GameObject* touch = nullptr;
  eng::GameObject* control = nullptr;
  eng::GameObject* minimap = nullptr;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void ObjectiveOK();
  // The objective panel of the mission being played is up; the HUD's
  // read-outs wait for it, as they would be drawn over it.
  static bool ObjectiveUp();
  static void Describe(eng::TypeBuilder<Para>& t);

 private:
  eng::Task ShowObjective();
};

}  // namespace game
