/*
 * Compares the shared tab state with each mark's own number every frame, so the marks follow a tab
 * change without being told.
 */
#include "game/menus/tab_indicators.h"

#include "game/menus/texture_controller.h"

namespace game {

void TabIndicator::Update() {
  if (auto* pic = GetComponent<eng::ScreenPicture>())
    pic->SetPicture(TextureController::texturestate == tab() ? activetexture : normaltexture);
}

void TabIndicator::Describe(eng::TypeBuilder<TabIndicator>& t) {
  t.Field("activetexture", &TabIndicator::activetexture)
      .Field("normaltexture", &TabIndicator::normaltexture);
}
SF_COMPONENT(TabIndicator);
// These describe no fields themselves; the pictures belong to the base named here.
SF_COMPONENT_WITH_BASE(playActive, TabIndicator);
SF_COMPONENT_WITH_BASE(settingactive, TabIndicator);
SF_COMPONENT_WITH_BASE(weaponActive, TabIndicator);

}  // namespace game
