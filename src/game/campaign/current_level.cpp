/*
 * Turns the shared page number into what is visible: each update shows the panel that matches
 * levelcount, hides the other three and copies the page into compaingSelected.
 */
#include "game/campaign/current_level.h"

#include "game/campaign/campaign_buttons.h"
#include "game/common/scene_objects.h"

namespace game {

void CurrentLevel::Awake() {
  // A caller that wants another page must set levelcount after this has run, or its choice is
  // lost.
  levelcount = 1;
}

void CurrentLevel::Update() {
  // PageShown maps 0 or 7 to 4, so exactly one page matches below.
  int page = PageShown(levelcount);
  SetShown(level1, page == 1);
  SetShown(level2, page == 2);
  SetShown(level3, page == 3);
  SetShown(level4, page == 4);
  // The tab menu sends this campaign's panel out when it leaves the Play tab.
  Compaign1Controller::compaingSelected = page;
}

void CurrentLevel::Describe(eng::TypeBuilder<CurrentLevel>& t) {
  t.Shared("levelcount", &CurrentLevel::levelcount)
      .Field("level1", &CurrentLevel::level1)
      .Field("level2", &CurrentLevel::level2)
      .Field("level3", &CurrentLevel::level3)
      .Field("level4", &CurrentLevel::level4)
      .Field("bgPlaynormalTex", &CurrentLevel::bgPlaynormalTex)
      .Field("bgPlayhoverTex", &CurrentLevel::bgPlayhoverTex)
      .Field("btnClick", &CurrentLevel::btnClick);
}

SF_COMPONENT_WITH_BASE(CurrentLevel, PictureButton);

}  // namespace game
