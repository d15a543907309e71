#pragma once

#include <array>
#include <optional>
#include <vector>

#include "game/input/control_layout.h"
#include "platform/engine.h"

namespace game {

// Places the mission's touch controls as the player wants them: the
// layout saved for the screen's aspect class (else the scene's positions),
// mirrored for the left-handed layout, at the chosen button opacity. A
// change from the Controls page or the layout editor shows in the next
// frame; nothing is redone while nothing changed. While the player uses the
// keyboard and mouse the controls are not drawn (they still take the
// desktop controls' virtual fingers); a finger on the screen brings them
// back.
class ControlsLayout : public eng::Component {
 public:
  // Where the scene draws the pause button (GUI units of 1280 x 800).
  static constexpr eng::Rect kScenePause{0, 50, 101, 95};

  eng::GameObject* joystick = nullptr;
  eng::GameObject* fire = nullptr;
  eng::GameObject* aim = nullptr;
  eng::GameObject* reload = nullptr;
  eng::GameObject* jump = nullptr;
  eng::GameObject* switchButton = nullptr;
  // The layout editor: while it is up the controls are shown whatever the
  // input, since they are what it edits.
  eng::GameObject* editor = nullptr;
  // The HUD whose read-outs the left-handed layout keeps its buttons off.
  eng::GameObject* hud = nullptr;

  // The pause button's rectangle for the current screen: the player's, or
  // the scene's. The left-handed layout leaves it where it is.
  static eng::Rect PauseButton();
  // The controls as the scene places them, then as they play now (saved
  // layout, mirrored when left-handed, off the HUD's read-outs); the editor
  // starts from these.
  const Layout& SceneLayout() const { return scene_; }
  Layout CurrentLayout() const;
  // Where a control is on the screen now (canvas units).
  eng::Rect PlacedRect(int control) const;

  void Start() override;
  void Update() override;
  static void Describe(eng::TypeBuilder<ControlsLayout>& t);

 private:
  eng::GameObject* Control(int which) const;
  void Apply();
  Layout scene_{};
  std::vector<std::pair<eng::ScreenPicture*, float>> alphas_;  // the scene's opacity
  std::optional<eng::Rect> banner_;  // the ad banner's strip the controls were placed around
  long revision_ = -1;
  int leftHanded_ = 0, opacity_ = 0, width_ = 0, height_ = 0;
  bool away_ = false;
};

}  // namespace game
