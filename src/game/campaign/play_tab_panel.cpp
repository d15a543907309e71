/*
 * Sets the campaign screen's opacity and its pointer blocking together from the shared texture
 * state each frame, so switching tabs needs no call here.
 */
#include "game/campaign/play_tab_panel.h"

#include "game/menus/texture_controller.h"

namespace game {

void PlayTabPanel::Update() {
  if (!group) group = GetComponent<eng::CanvasGroup>();
  if (!group) return;
  bool open = TextureController::texturestate == TextureController::kPlay;
  group->alpha = open ? 1.f : 0.f;
  group->blocksRaycasts = open;
}

void PlayTabPanel::Describe(eng::TypeBuilder<PlayTabPanel>& t) {
  t.Field("group", &PlayTabPanel::group);
}

SF_COMPONENT(PlayTabPanel);

}  // namespace game
