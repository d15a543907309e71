/*
 * Holds the menu's load back from activation until a delayed call releases it.
 */
#include "game/state/splash_controller.h"

namespace game {

void SplashController::Start() {
  eng::app::SetSleepTimeout(eng::app::kSleepNever);
  menu_ = eng::scenes::LoadAsync("Menu");
  menu_->allowSceneActivation = false;
  Invoke("LoadSplash", 3.5f);
}

void SplashController::LoadSplash() {
  if (menu_)
    menu_->allowSceneActivation = true;
  else
    eng::scenes::LoadAsync("Menu");
}

void SplashController::Describe(eng::TypeBuilder<SplashController>& t) {
  // Start passes this same string to Invoke, so the two must change together.
  t.Method("LoadSplash", &SplashController::LoadSplash);
}
SF_COMPONENT(SplashController);

}  // namespace game
