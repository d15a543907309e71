/*
 * Waits by timed calls, then loads the scene named in levelname. Start schedules adLoaded, which
 * raises the static loadmylevel, and Update loads the scene once it sees that flag. levelname is
 * static too and must be set before the flag goes up.
 */
#include "game/state/loading_screen.h"

namespace game {

void LoadingScreen::Start() {
  // A mission paused at time scale 0 must not freeze the delay below.
  eng::time::SetTimeScale(1);
  // The flag is shared by the class, so one left true by an earlier load would skip the wait.
  loadmylevel = false;
  Invoke("adLoaded", 3);
}

void LoadingScreen::adLoaded() {
  Invoke("loadlevel", 6);
  loadmylevel = true;
}

void LoadingScreen::loadlevel() { loadmylevel = true; }
void LoadingScreen::waitoloadmylevel() { loadmylevel = true; }

void LoadingScreen::Update() {
  if (loadmylevel) eng::scenes::Load(levelname);
  if (networkissue) Invoke("waitoloadmylevel", 2);
}

void LoadingScreen::OnGUI() {
  int w = eng::app::ScreenWidth(), h = eng::app::ScreenHeight();
  eng::gui::BeginGroup({0, 0, float(w), float(h)});
  rotationAngle += 1;
  eng::gui::RotateAroundPivot(rotationAngle, {float(w / 2), float(h / 2)});
  eng::gui::EndGroup();
}

// The method names registered here are spelled exactly as the strings passed to Invoke; rename
// both together.
void LoadingScreen::Describe(eng::TypeBuilder<LoadingScreen>& t) {
  t.Field("rotationAngle", &LoadingScreen::rotationAngle)
      .Field("networkissue", &LoadingScreen::networkissue)
      .Shared("levelname", &LoadingScreen::levelname)
      .Shared("loadmylevel", &LoadingScreen::loadmylevel)
      .Method("adLoaded", &LoadingScreen::adLoaded)
      .Method("loadlevel", &LoadingScreen::loadlevel)
      .Method("waitoloadmylevel", &LoadingScreen::waitoloadmylevel);
}
SF_COMPONENT(LoadingScreen);

}  // namespace game
