#include "game/state/splash_controller.h"

namespace game {

void SplashController::Start() {
  eng::app::SetSleepTimeout(eng::app::kSleepNever);
  Invoke("LoadSplash", 3.5f);
}

void SplashController::LoadSplash() { eng::scenes::LoadAsync("Menu"); }

void SplashController::Describe(eng::TypeBuilder<SplashController>& t) {
  t.Method("LoadSplash", &SplashController::LoadSplash);
}
SF_COMPONENT(SplashController);

}  // namespace game
