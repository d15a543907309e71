/*
 * Moves the menu's panels in and out when a tab is pressed. One class serves the three tab buttons
 * and tells them apart by object name. The open tab is a static value shared by them all, and
 * panels are driven by messages sent by name, so renaming a button or a panel's method breaks the
 * link without a compile error.
 */
#include "game/menus/texture_controller.h"

#include "game/campaign/campaign_buttons.h"
#include "game/campaign/current_level.h"

namespace game {

namespace {
// Panels left unassigned are skipped.
void Send(eng::GameObject* target, std::string_view message) {
  if (target) target->SendMessage(message);
}
}  // namespace

// Every load of the menu opens on the Play tab, whose panels are in from the start.
void TextureController::Start() {
  // The value is static and outlives the scene, so it would otherwise still name the tab of the
  // last visit.
  texturestate = kPlay;
}

void TextureController::Press() {
  // Taken before texturestate changes, so the tests below see the tab being left.
  const int s = texturestate;
  const std::string& tab = gameObject()->name();
  if (tab == "PlayBtn") {
    if (s == kPlay) return;
    if (s == kSettings) Send(Settingobject, "stopSettinganimation");
    if (s == kWeapons) Send(weaponobject, "stopWeapongAnimation");
    texturestate = kPlay;
    // Play starts over at level 1 of campaign 1, which is why compaign1Levels comes in whichever
    // campaign page was open before.
    CurrentLevel::levelcount = 1;
    Compaign1Controller::compaingSelected = 1;
    Send(compaign1Levels, "loadAnimation");
    Send(Levelloadobject, "loadAnimation");
  } else if (tab == "Settings") {
    if (s == kPlay) Send(Levelloadobject, "stopanimation");
    if (s == kWeapons) Send(weaponobject, "stopWeapongAnimation");
    texturestate = kSettings;
    Send(Settingobject, "loadSettingAnimation");
    CampaignPanelOut();
  } else if (tab == "Weapons") {
    if (s == kPlay) {
      Send(Levelloadobject, "stopanimation");
      CampaignPanelOut();
    }
    if (s == kSettings) Send(Settingobject, "stopSettinganimation");
    texturestate = kWeapons;
    Send(weaponobject, "loadWeapongAnimation");
  }
}

// The campaign page shown last is the one whose panel has to leave.
void TextureController::CampaignPanelOut() {
  // With campaign 3 showing, pressing Weapons sends compaign3Levels out; pressing Play then resets
  // the selection to 1. A number outside 1 to 4 moves nothing.
  switch (Compaign1Controller::compaingSelected) {
    case 1:
      Send(compaign1Levels, "stopanimation");
      break;
    case 2:
      Send(compaign2Levels, "stopanimation");
      break;
    case 3:
      Send(compaign3Levels, "stopanimation");
      break;
    case 4:
      Send(compaign4Levels, "stopanimation");
      break;
    default:
      break;
  }
}

void TextureController::Describe(eng::TypeBuilder<TextureController>& t) {
  t.Shared("texturestate", &TextureController::texturestate)
      .Field("normalTex", &TextureController::normalTex)
      .Field("hoverTex", &TextureController::hoverTex)
      .Field("Levelloadobject", &TextureController::Levelloadobject)
      .Field("Settingobject", &TextureController::Settingobject)
      .Field("weaponobject", &TextureController::weaponobject)
      .Field("compaign1Levels", &TextureController::compaign1Levels)
      .Field("compaign2Levels", &TextureController::compaign2Levels)
      .Field("compaign3Levels", &TextureController::compaign3Levels)
      .Field("compaign4Levels", &TextureController::compaign4Levels)
      .Field("btnClick", &TextureController::btnClick);
}
SF_COMPONENT_WITH_BASE(TextureController, PictureButton);

}  // namespace game
