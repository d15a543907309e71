// Brings the settings panel in and out; the tab buttons call it.
#pragma once

#include "platform/engine.h"

namespace game {

class SettingAnimationLoader : public eng::Component {
 public:
  eng::Animator* anim = nullptr;

  void Start() override;
  void loadSettingAnimation();
  void stopSettinganimation();
  static void Describe(eng::TypeBuilder<SettingAnimationLoader>& t);

 private:
  void Play(const char* state);
};

}  // namespace game
