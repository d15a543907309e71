/*
 * Gives each level button its level number and mission scene, and passes both on when it is
 * pressed. The scene name is derived from loadcampaign, the number from the object's name.
 * LevelLoader reads its own number from its screen text and takes no part in the press.
 */
#include "game/campaign/level_button.h"

#include "game/campaign/parse_number.h"
#include "game/common/scene_objects.h"
#include "game/state/loading_screen.h"
#include "game/state/pref_keys.h"

namespace game {

const char* MissionSceneOf(int campaign) {
  switch (campaign) {
    case 1:
      return "GamePlay1";
    case 2:
      return "GamePlay2";
    case 3:
      return "GamePlay3";
    case 4:
      return "GamePlay4";
    default:
      return nullptr;
  }
}

namespace {
// Another campaign number leaves the name as it was.
void DeriveSceneName(int campaign, std::string& name) {
  // The null test must come first, since comparing a string with a null pointer is undefined. The
  // second test skips the assignment when the name already matches, as it does on most updates.
  if (const char* scene = MissionSceneOf(campaign); scene && name != scene) name = scene;
}
}  // namespace

void LevelButtonClicker::Start() {
  DeriveSceneName(loadcampaign, levelname);
  // An object named "7" gives level 7; if no number can be parsed, loadlevel keeps the value it
  // had.
  if (auto n = ParseDecimal(gameObject()->name())) loadlevel = *n;
}

void LevelButtonClicker::Update() {
  DeriveSceneName(loadcampaign, levelname);
}

void LevelButtonClicker::Press() {
  // Level and scene name are stored before the loading object is shown, so both are in place when
  // it becomes active.
  SetPref(keys::kCurrentLevel, loadlevel);
  LoadingScreen::levelname = levelname;
  SetShown(loading, true);
}

void LevelButtonClicker::Describe(eng::TypeBuilder<LevelButtonClicker>& t) {
  t.Field("loadcampaign", &LevelButtonClicker::loadcampaign)
      .Field("levelname", &LevelButtonClicker::levelname)
      .Field("loadlevel", &LevelButtonClicker::loadlevel)
      .Field("btnClick", &LevelButtonClicker::btnClick)
      .Field("loading", &LevelButtonClicker::loading);
}

void LevelLoader::Start() {
  eng::GameObject* parent = gameObject()->parent();
  // An object at the top of the scene has no parent, and bg is then null.
  bg = parent ? parent->GetComponent<eng::ScreenPicture>() : nullptr;
  // Only the first two campaigns were ever given label names.
  if (loadcampaign == 2)
    levelname = "GamePlay2";
  else if (loadcampaign == 1)
    levelname = "GamePlay1";
  if (auto* text = GetComponent<eng::ScreenText>())
    if (auto n = ParseDecimal(text->text)) loadlevel = *n;
}

void LevelLoader::Describe(eng::TypeBuilder<LevelLoader>& t) {
  t.Field("loadcampaign", &LevelLoader::loadcampaign)
      .Field("levelname", &LevelLoader::levelname)
      .Field("loadlevel", &LevelLoader::loadlevel)
      .Field("bg", &LevelLoader::bg);
}

SF_COMPONENT_WITH_BASE(LevelButtonClicker, PictureButton);
SF_COMPONENT(LevelLoader);

}  // namespace game
