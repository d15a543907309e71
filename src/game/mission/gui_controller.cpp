#include "game/mission/gui_controller.h"

#include <sstream>
#include <string>

#include "game/ads/adds.h"
#include "game/common/back_press.h"
#include "game/common/banner_room.h"
#include "game/common/scene_objects.h"
#include "game/input/controls_layout.h"
#include "game/input/controls_page.h"
#include "game/input/layout_preview.h"
#include "game/menus/back_key_button.h"
#include "game/mission/game_controller.h"
#include "game/mission/hud_cover.h"
#include "game/mission/minimap_controller.h"
#include "game/mission/mission_rules.h"
#include "game/mission/para.h"
#include "game/mission/radar.h"
#include "game/mission/run_figures.h"
#include "game/state/pref_keys.h"
#include "platform/shooter.h"

namespace game {

namespace {
void Interstitial() {
  if (Adds::instance) Adds::instance->ShowInterstitialAd();
}
void Video() {
  if (Adds::instance) Adds::instance->ShowVideoAd();
}
bool PlayerDown() {
  const auto* player = eng::FindObjectOfType<shooter::ShooterPlayer>();
  return player && player->dead;
}
}  // namespace

std::string KillCounterText(int killed, int target) {
  // The counter picture carries the label; the spaces push the numbers right.
  return std::string(20, ' ') + ":  " + std::to_string(killed) + " / " + std::to_string(target);
}

std::string HealthText(float health) {
  std::ostringstream out;
  out << health;  // the shortest decimal form: 100, 72.5
  return out.str() + " / 100";
}

void GUI_Controller::Awake() {
  // The layout editor's still of a level is no mission: no ad before it.
  if (!LayoutPreview::requested) Interstitial();
  adstatus = true;
  calledOnce = true;
  gamestart = true;
  gameover = false;
  eng::time::SetTimeScale(1);
  pause = false;
  resume = true;
  missionfailed = false;
  missionSuccess = false;
  // Given here, behind the loading screen, and not by the toggle's own start
  // in the frame the play HUD appears in: a store write waits for the disk.
  MiniMapController::GiveStartingValue();
}

void GUI_Controller::Start() {
  // Retry, Next and the layout editor's still wait for this scene with the
  // busy indicator up: the mission is here.
  eng::app::StopBusyIndicator();
  KilledAnimals = 0;
  ammoReported = healthReported = false;
  mission::runFigures = {};
  adstatus = true;
  gamestart = true;
  gameover = false;
  pause = false;
  resume = true;
  missionfailed = false;
  missionSuccess = false;
}

void GUI_Controller::Update() {
  if (calledOnce && KilledAnimals >= GameController::enemiesShouldDie) {
    StartCoroutine(SuccessWait());
    calledOnce = false;
  }
}

eng::Task GUI_Controller::SuccessWait() {
  co_await eng::WaitSeconds{1};
  // A death reported within this second still ends as a success.
  resume = false;
  missionSuccess = true;
  missionfailed = false;
}

bool GUI_Controller::LookButton(eng::Rect rect, eng::Picture look) {
  eng::gui::Style style;
  style.background = look;
  style.hoverBackground = look;
  return eng::gui::Button(rect, style);
}

void GUI_Controller::ClearRadar() {
  if (playerRadarScript)
    if (auto* radar = playerRadarScript->GetComponent<Radar>())
      radar->DestroypreviousRadarPrefabs();
}

void GUI_Controller::Title(const std::string& text) {
  if (text.empty()) return;
  eng::gui::Style title;
  title.fontSize = 44;
  title.bold = true;
  title.color = {0.96f, 0.9f, 0.75f, 1};
  eng::gui::Label({originalWidth / 2 - 450, originalHeight / 2 - 290, 900, 90}, text, title);
}

// The run's figures in a row of captioned cells between the title and the
// buttons.
void GUI_Controller::Results() {
  const auto cells = mission::ResultCells(KilledAnimals, GameController::enemiesShouldDie,
                                          mission::runFigures, health, bestSeconds_, newBest_);
  eng::gui::Style caption;
  caption.fontSize = 20;
  caption.color = {0.78f, 0.74f, 0.64f, 1};
  caption.align = 4;  // middle centre
  eng::gui::Style value = caption;
  value.fontSize = 34;
  value.bold = true;
  value.color = {0.96f, 0.9f, 0.75f, 1};
  const float cellW = 160, left = originalWidth / 2 - cellW * float(cells.size()) / 2;
  const float top = originalHeight / 2 - 190;
  for (size_t i = 0; i < cells.size(); ++i) {
    const float x = left + cellW * float(i);
    eng::gui::Label({x, top, cellW, 34}, cells[i].caption, caption);
    eng::gui::Label({x, top + 34, cellW, 56}, cells[i].value, value);
  }
}

void GUI_Controller::OnGUI() {
  const float W = originalWidth, H = originalHeight;
  scale = {float(eng::app::ScreenWidth()) / W, float(eng::app::ScreenHeight()) / H, 1.f};
  const eng::Mat4 saved = eng::gui::Matrix();
  eng::gui::SetMatrix(eng::gui::TRS({0, 0, 0}, eng::Quat(1, 0, 0, 0), scale));
  eng::gui::Style text;
  text.fontSize = bulletFontSize;
  text.color = bulletstyle;
  text.align = 3;  // middle left

  if (resume) SetShown(joystick, true);
  // A panel of the scene's own (the briefing, the free-play weapon box) has
  // the read-outs and the pause button give way, as the HUD's own panels do.
  if (resume && !HudCover::AnyUp()) {
    const Readouts places = ReadoutPlaces();
    const eng::Rect counter = places.counter, ammo = places.ammo;
    const float dy = places.dy;
    auto down = [dy](eng::Rect r) { return eng::Rect{r.x, r.y + dy, r.w, r.h}; };
    // They wait for the objective panel, which they would be drawn over.
    if (!Para::ObjectiveUp()) {
      eng::gui::DrawTexture(down(counter), counterbg);
      eng::gui::Label(down({180, 55, 200, 82}),
                      KillCounterText(KilledAnimals, GameController::enemiesShouldDie), text);
      eng::gui::DrawTexture(down(ammo), ammobg);
      if (ammoReported)
        eng::gui::Label(down({150, H / 2 - 210, 100, 50}),
                        std::to_string(magzenebullets) + " / " + std::to_string(totalbullets),
                        text);
      eng::gui::DrawTexture(down({20, H / 2 - 110, 90, 90}), healthbg);
      if (healthReported)
        eng::gui::Label(down({120, H / 2 - 130, 100, 125}), HealthText(health), text);
    }
    eng::Rect pauseRect = ControlsLayout::PauseButton();
    pauseRect.y += BannerShift(pauseRect);
    if (PauseShown() && LookButton(pauseRect, pausebtnstyle)) PauseGame();
  }

  if (!resume) {
    // The layout editor opened from the pause panel works on the on-screen
    // controls themselves: they are shown while it is up.
    if (pause) {
      const bool editing =
          controlsPage && controlsPage->editor && controlsPage->editor->activeSelf();
      if (editing)
        RestoreAfterPanel();
      else
        HideForPanel();
    }
    // The Controls page opened from the pause panel takes its place.
    if (pause && !(controlsPage && controlsPage->Up())) {
      eng::gui::DrawTexture({W / 2 - 450, H / 2 - 300, 900, 500}, pausebgtext);
      Title(pausetitle);
      if (LookButton({W / 2, H / 2 - 100, 230, 80}, resumestyle)) ResumeGame();
      if (LookButton({W / 2 - 250, H / 2 - 100, 230, 80}, retrystyle)) RetryMission();
      if (LookButton({W / 2 - 130, H / 2, 215, 80}, homestyle)) HomeFromPause();
      if (controlsPage && LookButton({W / 2 - 130, H / 2 + 95, 215, 64}, controlsstyle))
        controlsPage->Open();
    }
    if (missionSuccess) {
      gameover = true;
      if (adstatus) {
        SetShown(joystick, false);
        HideForPanel();
        const std::string scene = eng::scenes::ActiveName();
        const int level = LevelPref(keys::kCurrentLevel);
        newBest_ = mission::RecordProgress(scene, mission::runFigures.seconds);
        bestSeconds_ = mission::BestTime(scene, level);
        Interstitial();
        adstatus = false;
      }
      eng::time::SetTimeScale(0);
      eng::gui::DrawTexture({W / 2 - 450, H / 2 - 300, 900, 500}, completebgtext);
      Title(completetitle);
      Results();
      if (mission::NextOffered() && LookButton({W / 2 - 380, H / 2 - 40, 230, 80}, nextstyle))
        NextLevel();
      if (LookButton({W / 2 - 115, H / 2 - 40, 230, 80}, retrystyle)) RetryMission();
      if (LookButton({W / 2 + 140, H / 2 - 40, 230, 80}, homestyle)) HomeFromSuccess();
    }
    if (missionfailed) {
      gameover = true;
      eng::time::SetTimeScale(0);
      if (adstatus) {
        SetShown(joystick, false);
        HideForPanel();
        newBest_ = false;
        bestSeconds_ = mission::BestTime(eng::scenes::ActiveName(), LevelPref(keys::kCurrentLevel));
        Interstitial();
        adstatus = false;
      }
      eng::gui::DrawTexture({W / 2 - 450, H / 2 - 300, 900, 500}, failedbgtext);
      Title(failedtitle);
      Results();
      if (LookButton({W / 2 - 350, H / 2 - 40, 230, 80}, retrystyle)) RetryMission();
      if (LookButton({W / 2 + 110, H / 2 - 40, 230, 80}, homestyle)) HomeFromFailure();
    }
  }
  eng::gui::SetMatrix(saved);
}

GUI_Controller::Readouts GUI_Controller::ReadoutPlaces() const {
  const float H = originalHeight;
  Readouts r;
  r.counter = {130, 52, 300, 90};
  r.ammo = {20, H / 2 - 230, 250, 100};
  r.healthBox = {20, H / 2 - 130, 100, 125};
  // The read-outs move together, and the pause button on its own, out of a
  // shown banner's strip.
  r.dy = BannerShift(Union(Union(r.counter, r.ammo), r.healthBox));
  return r;
}

void GUI_Controller::AppendReadoutRects(std::vector<eng::Rect>& out) const {
  const Readouts r = ReadoutPlaces();
  // The health figure is written to the right of its box.
  const eng::Rect health = Union(r.healthBox, {120, originalHeight / 2 - 130, 100, 125});
  for (eng::Rect box : {r.counter, r.ammo, health}) {
    box.y += r.dy;
    out.push_back(box);
  }
  eng::Rect pauseRect = ControlsLayout::PauseButton();
  pauseRect.y += BannerShift(pauseRect);
  out.push_back(pauseRect);
}

std::vector<eng::Rect> GUI_Controller::ReadoutRects() const {
  std::vector<eng::Rect> out;
  AppendReadoutRects(out);
  return out;
}

void GUI_Controller::HideForPanel() {
  for (eng::GameObject* o : panelHides)
    if (o && o->activeSelf()) {
      o->SetActive(false);
      hiddenForPanel_.push_back(o);
    }
}

void GUI_Controller::RestoreAfterPanel() {
  for (eng::GameObject* o : hiddenForPanel_) o->SetActive(true);
  hiddenForPanel_.clear();
}

void GUI_Controller::PauseGame() {
  SetShown(joystick, false);
  HideForPanel();
  gameover = true;
  eng::time::SetTimeScale(0);
  resume = false;
  pause = true;
  Interstitial();
}

void GUI_Controller::ResumeGame() {
  eng::app::Log("I am calling from Pause Function");
  gameover = false;
  eng::time::SetTimeScale(1);
  resume = true;
  pause = false;
  RestoreAfterPanel();
}

void GUI_Controller::RetryMission() {
  gamestart = true;
  eng::app::StartBusyIndicator(eng::app::BusyStyle::Large);
  eng::scenes::Load(eng::scenes::ActiveIndex());
}

void GUI_Controller::HomeFromPause() {
  gamestart = true;
  Interstitial();
  ClearRadar();
  eng::app::StartBusyIndicator(eng::app::BusyStyle::Large);
  eng::scenes::Load("Menu");
}

void GUI_Controller::NextLevel() {
  gamestart = true;
  SetPref(keys::kCurrentLevel, LevelPref(keys::kCurrentLevel) + 1);
  eng::app::StartBusyIndicator(eng::app::BusyStyle::Large);
  eng::scenes::Load(eng::scenes::ActiveIndex());
}

void GUI_Controller::HomeFromSuccess() {
  gamestart = true;
  Interstitial();
  ClearRadar();
  eng::scenes::Load("Menu");
}

void GUI_Controller::HomeFromFailure() {
  gamestart = true;
  Video();
  ClearRadar();
  eng::app::StartBusyIndicator(eng::app::BusyStyle::Large);
  eng::scenes::LoadAsync("Menu");
}

// The back key goes back the way the screen shows: a button of the scene's
// own (the briefing's OK, the weapon box's close, a dialog's OK) answers
// first, as a tap on it would. Over play it pauses and over the pause panel it resumes;
// over a finished mission it is the panel's Home, once the panel is up and
// has recorded the run (a tap could not come sooner). Between the deciding
// kill or the player's death and the panel it does nothing: pausing there
// would only hold back the outcome.
void GUI_Controller::BackKey() {
  if (BackKeyButton::AnyReady() || BackPressTaken()) return;
  if (missionSuccess) {
    if (!adstatus) HomeFromSuccess();
  } else if (missionfailed) {
    if (!adstatus) HomeFromFailure();
  } else if (pause) {
    ResumeGame();
  } else if (PauseShown() && calledOnce && !PlayerDown()) {
    PauseGame();
  }
}

bool GUI_Controller::PauseShown() const {
  return resume && !missionfailed && !HudCover::AnyUp();
}

void GUI_Controller::Describe(eng::TypeBuilder<GUI_Controller>& t) {
  t.Shared("resume", &GUI_Controller::resume)
      .Shared("missionfailed", &GUI_Controller::missionfailed)
      .Shared("missionSuccess", &GUI_Controller::missionSuccess)
      .Shared("gameover", &GUI_Controller::gameover)
      .Shared("gamestart", &GUI_Controller::gamestart)
      .Shared("KilledAnimals", &GUI_Controller::KilledAnimals)
      .Shared("magzenebullets", &GUI_Controller::magzenebullets)
      .Shared("totalbullets", &GUI_Controller::totalbullets)
      .Shared("health", &GUI_Controller::health)
      .Shared("weaponNumber", &GUI_Controller::weaponNumber)
      .Field("originalWidth", &GUI_Controller::originalWidth)
      .Field("originalHeight", &GUI_Controller::originalHeight)
      .Field("scale", &GUI_Controller::scale)
      .Field("pause", &GUI_Controller::pause)
      .Field("adstatus", &GUI_Controller::adstatus)
      .Field("calledOnce", &GUI_Controller::calledOnce)
      .Field("counterbg", &GUI_Controller::counterbg)
      .Field("ammobg", &GUI_Controller::ammobg)
      .Field("healthbg", &GUI_Controller::healthbg)
      .Field("pausebgtext", &GUI_Controller::pausebgtext)
      .Field("completebgtext", &GUI_Controller::completebgtext)
      .Field("failedbgtext", &GUI_Controller::failedbgtext)
      .Field("pausebtnstyle", &GUI_Controller::pausebtnstyle)
      .Field("resumestyle", &GUI_Controller::resumestyle)
      .Field("retrystyle", &GUI_Controller::retrystyle)
      .Field("nextstyle", &GUI_Controller::nextstyle)
      .Field("homestyle", &GUI_Controller::homestyle)
      .Field("controlsstyle", &GUI_Controller::controlsstyle)
      .Field("controlsPage", &GUI_Controller::controlsPage)
      .Field("bulletstyle", &GUI_Controller::bulletstyle)
      .Field("bulletFontSize", &GUI_Controller::bulletFontSize)
      .Field("pausetitle", &GUI_Controller::pausetitle)
      .Field("completetitle", &GUI_Controller::completetitle)
      .Field("failedtitle", &GUI_Controller::failedtitle)
      .Field("joystick", &GUI_Controller::joystick)
      .Field("playerRadarScript", &GUI_Controller::playerRadarScript)
      .Field("panelHides", &GUI_Controller::panelHides)
      .Method("PauseGame", &GUI_Controller::PauseGame)
      .Method("ResumeGame", &GUI_Controller::ResumeGame)
      .Method("RetryMission", &GUI_Controller::RetryMission)
      .Method("HomeFromPause", &GUI_Controller::HomeFromPause)
      .Method("NextLevel", &GUI_Controller::NextLevel)
      .Method("HomeFromSuccess", &GUI_Controller::HomeFromSuccess)
      .Method("HomeFromFailure", &GUI_Controller::HomeFromFailure)
      .Method("BackKey", &GUI_Controller::BackKey);
}
SF_COMPONENT(GUI_Controller);

}  // namespace game
