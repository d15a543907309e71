/*
 * A press shows the campaign screen and hides the level screen, the reverse of what
 * CampaignRoute::Open does; the page number in CurrentLevel is left as it was.
 */
#include "game/campaign/map_button_clicker.h"

#include "game/common/scene_objects.h"

namespace game {

void MapButtonClicker::Press() {
  SetShown(CompaignScreen, true);
  SetShown(LevelScreen, false);
}

void MapButtonClicker::Describe(eng::TypeBuilder<MapButtonClicker>& t) {
  t.Field("LevelScreen", &MapButtonClicker::LevelScreen)
      .Field("CompaignScreen", &MapButtonClicker::CompaignScreen)
      .Field("bgnormalTex", &MapButtonClicker::bgnormalTex)
      .Field("bghoverTex", &MapButtonClicker::bghoverTex)
      .Field("btnClick", &MapButtonClicker::btnClick);
}

SF_COMPONENT_WITH_BASE(MapButtonClicker, PictureButton);

}  // namespace game
