// The tab buttons of the picture-button menu: which panel animations a press
// starts, in which order, for every open tab and every button.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/campaign/campaign_buttons.h"
#include "game/campaign/current_level.h"
#include "game/menus/texture_controller.h"
#include "menu_world.h"

namespace {

// Each case presses one tab button and compares the calls that reach the panels, and the static
// tab state afterwards, with a row of a table. The fixture builds a small headless world of
// recorder objects and four tab buttons wired to them, and the recorders append to one shared log
// in call order. The log and the controllers' static fields outlive a test, so the fixture empties
// the log and the test body assigns the statics before it presses. A separate test at the end
// covers what a button does to the static state when it starts.
std::vector<std::string> g_calls;

// Stands in for every panel animation the tabs drive and notes each call
// as "<object>.<action>".
class AnimationRecorder : public eng::Component {
 public:
  // The object's name tells apart recorders that receive the same action: loadAnimation gives
  // "Campaign1.loadAnimation" on one and "LevelBackground.loadAnimation" on another.
  void Note(const char* what) { g_calls.push_back(gameObject()->name() + "." + what); }
  void loadAnimation() { Note("loadAnimation"); }
  void stopanimation() { Note("stopanimation"); }
  void loadSettingAnimation() { Note("loadSettingAnimation"); }
  void stopSettinganimation() { Note("stopSettinganimation"); }
  void loadWeapongAnimation() { Note("loadWeapongAnimation"); }
  void stopWeapongAnimation() { Note("stopWeapongAnimation"); }
  // The recorder type is local to this file, so the tabs can reach it only through the names
  // registered here. A spelling that differs from the one a tab sends would keep that call out of
  // g_calls.
  static void Describe(eng::TypeBuilder<AnimationRecorder>& t) {
    t.Method("loadAnimation", &AnimationRecorder::loadAnimation)
        .Method("stopanimation", &AnimationRecorder::stopanimation)
        .Method("loadSettingAnimation", &AnimationRecorder::loadSettingAnimation)
        .Method("stopSettinganimation", &AnimationRecorder::stopSettinganimation)
        .Method("loadWeapongAnimation", &AnimationRecorder::loadWeapongAnimation)
        .Method("stopWeapongAnimation", &AnimationRecorder::stopWeapongAnimation);
  }
};
SF_COMPONENT(AnimationRecorder);

struct TabCase {
  const char* name;
  int openTab;        // texturestate before the press
  int campaignShown;  // Compaign1Controller.compaingSelected before the press
  const char* button;
  // Compared whole and in order; an empty list demands that the press starts no animation.
  std::vector<std::string> calls;
  int openTabAfter;
  bool pageReset;  // CurrentLevel.levelcount and compaingSelected back to 1
};
// GoogleTest finds this by argument type and shows the case name in failures instead of the
// struct's raw bytes.
void PrintTo(const TabCase& c, std::ostream* os) {
  *os << c.name;
}

class TabSwitch : public ::testing::TestWithParam<TabCase> {
 protected:
  void SetUp() override {
    g_calls.clear();
    auto recorder = [&](const char* name) {
      eng::GameObject* o = w.Create(name);
      o->AddComponent<AnimationRecorder>();
      return o;
    };
    eng::GameObject* level = recorder("LevelBackground");
    eng::GameObject* settings = recorder("SettingsPanel");
    eng::GameObject* weapons = recorder("WeaponPanel");
    eng::GameObject* c[4] = {recorder("Campaign1"), recorder("Campaign2"), recorder("Campaign3"),
                             recorder("Campaign4")};
    // The four buttons differ only in name and share the same references, so the name alone
    // decides what a press does.
    for (const char* name : {"PlayBtn", "Settings", "Weapons", "Other"}) {
      eng::GameObject* o = w.Create(name);
      o->AddComponent<eng::ScreenPicture>();
      auto* tab = o->AddComponent<game::TextureController>();
      tab->Levelloadobject = level;
      tab->Settingobject = settings;
      tab->weaponobject = weapons;
      tab->compaign1Levels = c[0];
      tab->compaign2Levels = c[1];
      tab->compaign3Levels = c[2];
      tab->compaign4Levels = c[3];
      tabs.push_back(tab);
    }
    // Lets the buttons start now. Starting sets texturestate to 1, which would overwrite the
    // case's openTab if it happened after the test body assigned it.
    w.Frames(1);
  }

  // Returns null for an unknown name, and the test uses the result unchecked, so a case's button
  // must be one of the four created in SetUp.
  game::TextureController* Tab(const std::string& name) {
    for (auto* t : tabs)
      if (t->gameObject()->name() == name) return t;
    return nullptr;
  }

  menustest::MenuWorld w;
  // Pointers to components that live in w's world, usable only while w exists.
  std::vector<game::TextureController*> tabs;
};

TEST_P(TabSwitch, PressPlaysTheAnimationsInOrder) {
  const TabCase& c = GetParam();
  game::TextureController::texturestate = c.openTab;
  game::Compaign1Controller::compaingSelected = c.campaignShown;
  // Any value but 1 would do: it makes a reset to 1 distinguishable from a count left alone.
  game::CurrentLevel::levelcount = 3;
  Tab(c.button)->OnPointerDown();
  EXPECT_EQ(g_calls, c.calls);
  EXPECT_EQ(game::TextureController::texturestate, c.openTabAfter);
  EXPECT_EQ(game::CurrentLevel::levelcount, c.pageReset ? 1 : 3);
  EXPECT_EQ(game::Compaign1Controller::compaingSelected, c.pageReset ? 1 : c.campaignShown);
}

// In SettingsFromPlay, tab 1 is open with campaign 3 shown: the level background leaves, the
// settings panel enters, Campaign3 leaves, texturestate becomes 2 and levelcount stays 3. Play
// brings in Campaign1 whichever campaign was shown, hence the page reset in those rows.
const TabCase kCases[] = {
    {"PlayOnPlayDoesNothing", 1, 3, "PlayBtn", {}, 1, false},
    {"PlayFromSettings",
     2,
     2,
     "PlayBtn",
     {"SettingsPanel.stopSettinganimation", "Campaign1.loadAnimation",
      "LevelBackground.loadAnimation"},
     1,
     true},
    {"PlayFromWeapons",
     3,
     4,
     "PlayBtn",
     {"WeaponPanel.stopWeapongAnimation", "Campaign1.loadAnimation",
      "LevelBackground.loadAnimation"},
     1,
     true},
    {"SettingsFromPlay",
     1,
     3,
     "Settings",
     {"LevelBackground.stopanimation", "SettingsPanel.loadSettingAnimation",
      "Campaign3.stopanimation"},
     2,
     false},
    {"SettingsAgainRunsInFull",
     2,
     1,
     "Settings",
     {"SettingsPanel.loadSettingAnimation", "Campaign1.stopanimation"},
     2,
     false},
    {"SettingsFromWeaponsAlsoSendsTheCampaignOut",
     3,
     2,
     "Settings",
     {"WeaponPanel.stopWeapongAnimation", "SettingsPanel.loadSettingAnimation",
      "Campaign2.stopanimation"},
     2,
     false},
    {"SettingsWithNoCampaignShown",
     3,
     0,
     "Settings",
     {"WeaponPanel.stopWeapongAnimation", "SettingsPanel.loadSettingAnimation"},
     2,
     false},
    {"WeaponsFromPlay",
     1,
     4,
     "Weapons",
     {"LevelBackground.stopanimation", "Campaign4.stopanimation",
      "WeaponPanel.loadWeapongAnimation"},
     3,
     false},
    {"WeaponsFromSettings",
     2,
     1,
     "Weapons",
     {"SettingsPanel.stopSettinganimation", "WeaponPanel.loadWeapongAnimation"},
     3,
     false},
    {"WeaponsAgainReplaysItsPanel",
     3,
     1,
     "Weapons",
     {"WeaponPanel.loadWeapongAnimation"},
     3,
     false},
    {"AnUnnamedTabOnlyClicks", 2, 1, "Other", {}, 2, false},
};

// The case name becomes part of the test's name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Tabs, TabSwitch, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TabStart, EveryTabButtonThatStartsOpensThePlayTab) {
  menustest::MenuWorld w;
  // Starts from 3 so that the change shows; the button is named Settings, yet the result is 1 and
  // not its own tab's 2.
  game::TextureController::texturestate = 3;
  eng::GameObject* o = w.Create("Settings");
  o->AddComponent<game::TextureController>();
  w.Frames(1);
  EXPECT_EQ(game::TextureController::texturestate, 1);
}

}  // namespace
