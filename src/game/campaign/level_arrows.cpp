/*
 * Both arrows move the one static page number, CurrentLevel::levelcount, within pages 1 to 3. A
 * press reaches Step through EndStopArrow, and the panels follow from the page number, not from
 * the press itself.
 */
#include "game/campaign/level_arrows.h"

#include <string>

#include "game/campaign/current_level.h"
#include "game/common/scene_objects.h"

namespace game {

void LevelPageArrow::ShowPanelOfPage() const {
  int page = PageShown(CurrentLevel::levelcount);
  SetShown(compaign1Levels, page == 1);
  SetShown(compaign2Levels, page == 2);
  SetShown(compaign3Levels, page == 3);
  SetShown(compaign4Levels, page == 4);
}

void LevelPageArrow::Describe(eng::TypeBuilder<LevelPageArrow>& t) {
  t.Field("compaign1Levels", &LevelPageArrow::compaign1Levels)
      .Field("compaign2Levels", &LevelPageArrow::compaign2Levels)
      .Field("compaign3Levels", &LevelPageArrow::compaign3Levels)
      .Field("compaign4Levels", &LevelPageArrow::compaign4Levels);
}

// The left arrow sets the panels once; the right arrow keeps them in step.
void leftLevelChange::Start() {
  ShowPanelOfPage();
}
bool leftLevelChange::AtEnd() const {
  return CurrentLevel::levelcount == 1;
}
void leftLevelChange::Step() {
  // From page 4, which CampaignRoute can set, this goes back to 3; page 1 stays where it is.
  if (CurrentLevel::levelcount >= 2) --CurrentLevel::levelcount;
}

void rightLevelChange::Update() {
  // This override replaces the base update, so without the call the arrow would not switch between
  // its normal and last pictures.
  EndStopArrow::Update();
  ShowPanelOfPage();
  eng::app::Log("Map :" + std::to_string(CurrentLevel::levelcount));
}
bool rightLevelChange::AtEnd() const {
  return CurrentLevel::levelcount == 3;
}
void rightLevelChange::Step() {
  // Page 2 becomes 3 and 3 stays, so this arrow does not lead to page 4.
  if (CurrentLevel::levelcount <= 2) ++CurrentLevel::levelcount;
}

SF_COMPONENT_WITH_BASE(LevelPageArrow, EndStopArrow);
SF_COMPONENT_WITH_BASE(leftLevelChange, LevelPageArrow);
SF_COMPONENT_WITH_BASE(rightLevelChange, LevelPageArrow);

}  // namespace game
