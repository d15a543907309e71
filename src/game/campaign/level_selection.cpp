/*
 * Runs one campaign's level grid: enabling the panel reads the saved progress and clears the lock
 * overlays, and a pick then goes through nextButtonFunction, which either shows the lock dialog or
 * starts the mission scene. The levels differ only by number, so levelNum against unlockLevelNum
 * decides every pick. Campaign() selects the pref keys, the scene name and whether ads are called.
 */
#include "game/campaign/level_selection.h"

#include "game/campaign/level_ads.h"
#include "game/campaign/parse_number.h"
#include "game/common/scene_objects.h"
#include "game/state/pref_keys.h"

namespace game {

void LevelSelectionPanel::Awake() {
  if (CallsAds()) campaign::ShowCachedInterstitial();
}

void LevelSelectionPanel::OnEnable() {
  std::string_view progress = keys::kUnlockedLevels[Campaign()];
  // A count of 0 means the campaign has no progress yet; writing 1 opens its first level.
  if (GetPref(progress) == 0) {
    SetPref(progress, 1);
    eng::Prefs().SetString(keys::kFirstLevelText, "1 0");
  }
  unlockLevelNum = CountPref(progress, 1);
  // Enabling the panel again drops an earlier pick and goes back to level 1.
  levelNum = 1;
  unlockLevels(unlockLevelNum);
}

// With num 3, the buttons at index 0 to 2 lose their overlay, which are levels 1 to 3. A count
// beyond the grid stops at the last button, and zero or less changes nothing.
void LevelSelectionPanel::unlockLevels(int num) {
  // Overlays only ever go away here: a lower count later does not bring
  // them back while the scene lives.
  for (int i = 0; i < num && size_t(i) < levelButton.size(); ++i) {
    eng::GameObject* button = levelButton[size_t(i)];
    if (button) SetShown(button->Child(0), false);
  }
}

void LevelSelectionPanel::playClickSound() {
  if (auto* source = GetComponent<eng::AudioSource>()) source->PlayOneShot(click, 1.0f);
}

void LevelSelectionPanel::StorePick() {
  // This key table starts at 0, so campaign 1 uses entry 0, while kUnlockedLevels is indexed by
  // the campaign number itself.
  SetPref(keys::kLastLevel[Campaign() - 1], levelNum);
  SetPref(keys::kCurrentLevel, levelNum);
}

void LevelSelectionPanel::LoadLevel(const std::string& levelName) {
  playClickSound();
  auto parsed = ParseDecimal(levelName);
  // Text that does not parse as a number leaves the previous pick and the saved values untouched.
  if (!parsed) return;
  levelNum = *parsed;
  eng::app::Log(std::to_string(levelNum));
  StorePick();
  SetShown(lockDialog, unlockLevelNum < levelNum);
  nextButtonFunction();
}

void LevelSelectionPanel::selectlevel() {
  // Works on the levelNum already held, where LoadLevel first takes it from its text argument.
  StorePick();
  if (unlockLevelNum < levelNum) {
    eng::app::Log(std::to_string(levelNum));
    SetShown(lockDialog, true);
  } else {
    SetShown(lockDialog, false);
  }
  nextButtonFunction();
}

void LevelSelectionPanel::nextButtonFunction() {
  playClickSound();
  // The test that decides whether a mission starts: with 4 levels unlocked, level 4 loads and
  // level 5 brings up the dialog. It is repeated here because this method can also be bound to a
  // button directly, without LoadLevel or selectlevel before it.
  if (unlockLevelNum < levelNum) {
    SetShown(lockDialog, true);
    return;
  }
  SetShown(loading, true);
  Wait();
}

void LevelSelectionPanel::Wait() {
  if (CallsAds()) campaign::HideBannerAd();
  // The overlay stays up until the mission scene replaces this one.
  eng::scenes::LoadAsync("GamePlay" + std::to_string(Campaign()));
}

void LevelSelectionPanel::OkButtonClick() {
  playClickSound();
  SetShown(lockDialog, false);
}

void LevelSelectionPanel::BackButton() {
  playClickSound();
  if (CallsAds()) campaign::ShowInterstitialAd();
  SetShown(loading, true);
  WaitforBack();
}

// Puts mode selection in place of this panel and takes the loading overlay down last. BackButton
// calls it directly, so the swap is done by the time that returns.
void LevelSelectionPanel::WaitforBack() {
  SetShown(levelSelectionScript, false);
  SetShown(levelSelectionPanel, false);
  SetShown(VSPanel, true);
  SetShown(VSSScript, true);
  SetShown(loading, false);
}

void LevelSelectionPanel::unlocklevelbutton() {
  playClickSound();
  SetPref(keys::kUnlockedLevel, CountPref(keys::kUnlockedLevel) + 1);
  SetPref(keys::kUnlockLevelAdd, 1);
  unlockLevelNum = GetPref(keys::kUnlockedLevel);
  unlockLevels(unlockLevelNum);
}

void LevelSelectionPanel::Describe(eng::TypeBuilder<LevelSelectionPanel>& t) {
  using P = LevelSelectionPanel;
  t.Field("click", &P::click)
      .Field("levelButton", &P::levelButton)
      .Field("loading", &P::loading)
      .Field("levelNum", &P::levelNum)
      .Field("unlockLevelNum", &P::unlockLevelNum)
      .Field("lockDialog", &P::lockDialog)
      .Field("levelSelectionPanel", &P::levelSelectionPanel)
      .Field("levelSelectionScript", &P::levelSelectionScript)
      .Field("VSPanel", &P::VSPanel)
      .Field("VSSScript", &P::VSSScript)
      .Method("LoadLevel", &P::LoadLevel)
      .Method("selectlevel", &P::selectlevel)
      .Method("nextButtonFunction", &P::nextButtonFunction)
      .Method("OkButtonClick", &P::OkButtonClick)
      .Method("BackButton", &P::BackButton)
      .Method("unlocklevelbutton", &P::unlocklevelbutton)
      .Method("playClickSound", &P::playClickSound)
      .Method("unlockLevels", &P::unlockLevels)
      .Method("Wait", &P::Wait)
      .Method("WaitforBack", &P::WaitforBack);
}

SF_COMPONENT(LevelSelectionPanel);
SF_COMPONENT_WITH_BASE(Levelselection, LevelSelectionPanel);
SF_COMPONENT_WITH_BASE(Levelselection1, LevelSelectionPanel);
SF_COMPONENT_WITH_BASE(Levelselection2, LevelSelectionPanel);

}  // namespace game
