#pragma once

#include <vector>

#include "platform/engine.h"

namespace game {

class ControlsPage;

// The mission overlay, drawn in the immediate-mode GUI on a 1280 x 800
// reference layout: the kill counter, ammunition and health read-outs and
// the pause button while playing; the pause, success and failure panels
// otherwise. It owns the mission flags, ends the mission one second of game
// time after the kill target is reached, and records campaign progress.
class GUI_Controller : public eng::Component {
 public:
  // Mission flags and HUD values, one set for the whole run.
  static inline bool resume = false;
  static inline bool missionfailed = false;
  static inline bool missionSuccess = false;
  static inline bool gameover = true;
  static inline bool gamestart = true;
  static inline int KilledAnimals = 0;
  static inline int magzenebullets = 0;
  static inline int totalbullets = 0;
  static inline float health = 0;
  static inline int weaponNumber = 2;
  // Whether the framework has reported the read-outs since this mission's
  // HUD started: until then the values are the last run's and are not shown.
  static inline bool ammoReported = false;
  static inline bool healthReported = false;

  float originalWidth = 1280;
  float originalHeight = 800;
  eng::Vec3 scale{1.f};
  bool pause = false;
  bool adstatus = true;
  bool calledOnce = true;
  eng::Picture counterbg, ammobg, healthbg;
  eng::Picture pausebgtext, completebgtext, failedbgtext;
  // Button looks: the buttons carry no text, their pictures are the button.
  eng::Picture pausebtnstyle, resumestyle, retrystyle, nextstyle, homestyle;
  // The pause panel's way to the Controls page; no button when unset.
  eng::Picture controlsstyle;
  ControlsPage* controlsPage = nullptr;
  // The read-outs' text style: colour and size in reference units.
  eng::Rgba bulletstyle{1, 1, 1, 1};
  float bulletFontSize = 30;
  // Titles written across the top of the panels (their pictures are plain frames).
  std::string pausetitle = "PAUSED";
  std::string completetitle = "MISSION COMPLETE";
  std::string failedtitle = "MISSION FAILED";
  eng::GameObject* joystick = nullptr;
  eng::GameObject* playerRadarScript = nullptr;
  // The rest of the HUD's controls and views (fire and aim buttons, radar,
  // map view): hidden while a panel is up so that nothing of play is drawn
  // over or through it, and shown again on Resume as they were.
  std::vector<eng::GameObject*> panelHides;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnGUI() override;

  // The buttons' actions, public so desktop keys and scenarios can press them.
  void PauseGame();
  void ResumeGame();
  void RetryMission();
  void HomeFromPause();
  void NextLevel();
  void HomeFromSuccess();
  void HomeFromFailure();
  // The back key over the mission (Escape, the browser's and the phone's
  // back); see the definition for what it does on each panel.
  void BackKey();
  // Whether the pause button is there to press: in play, not lost, and no
  // panel of the scene's own (the briefing, the weapon box) over the HUD.
  bool PauseShown() const;
  // Where the kill counter, ammunition and health read-outs and the pause
  // button are drawn in play, in reference units, moved out of a shown
  // banner's strip as they are drawn: what an edge marker keeps clear of.
  // The appending form is for callers that ask every frame and keep their
  // storage.
  void AppendReadoutRects(std::vector<eng::Rect>& out) const;
  std::vector<eng::Rect> ReadoutRects() const;
  static void Describe(eng::TypeBuilder<GUI_Controller>& t);

 private:
  eng::Task SuccessWait();
  bool LookButton(eng::Rect rect, eng::Picture look);
  void ClearRadar();
  void Title(const std::string& text);
  void Results();
  void HideForPanel();
  void RestoreAfterPanel();
  // The read-outs' boxes as designed, and the shift that takes them
  // together out of a shown banner's strip.
  struct Readouts {
    eng::Rect counter, ammo, healthBox;
    float dy = 0;
  };
  Readouts ReadoutPlaces() const;
  std::vector<eng::GameObject*> hiddenForPanel_;
  // The best time shown on the outcome panel, fixed when the panel opens.
  double bestSeconds_ = 0;
  bool newBest_ = false;
};

// The HUD's kill counter text, e.g. twenty spaces, ":  3 / 10".
std::string KillCounterText(int killed, int target);
// The health read-out, e.g. "75 / 100".
std::string HealthText(float health);

}  // namespace game
