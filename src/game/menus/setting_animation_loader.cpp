#include "game/menus/setting_animation_loader.h"

namespace game {

void SettingAnimationLoader::Start() {
  anim = GetComponent<eng::Animator>();
}

// The state names are the clips' own, spelling included.
void SettingAnimationLoader::loadSettingAnimation() {
  Play("SettingIncomeAnimation");
}
void SettingAnimationLoader::stopSettinganimation() {
  Play("SettingOutGoingnimation");
}

void SettingAnimationLoader::Play(const char* state) {
  // A tab can be pressed in the frame the panel appears, before Start.
  if (!anim) anim = GetComponent<eng::Animator>();
  if (anim) anim->Play(state);
}

void SettingAnimationLoader::Describe(eng::TypeBuilder<SettingAnimationLoader>& t) {
  t.Field("anim", &SettingAnimationLoader::anim)
      .Method("loadSettingAnimation", &SettingAnimationLoader::loadSettingAnimation)
      .Method("stopSettinganimation", &SettingAnimationLoader::stopSettinganimation);
}
SF_COMPONENT(SettingAnimationLoader);

}  // namespace game
