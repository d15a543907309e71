#include "game/input/layout_preview.h"

#include "game/input/controls_page.h"
#include "game/input/layout_editor.h"
#include "game/mission/gui_controller.h"
#include "game/mission/para.h"

namespace game {

void LayoutPreview::Start() {
  if (!requested) return;
  requested = false;
  if (!editor) {
    eng::app::LogWarning("LayoutPreview on " + gameObject()->Path() + ": no editor to open");
    return;
  }
  // The briefing would show the intro first: the editor wants the controls
  // where a mission plays them, over the player's own view.
  if (briefing) briefing->ObjectiveOK();
  // Done only hides the editor; leaving is this component's, not the
  // level's own Controls page.
  editor->page = nullptr;
  step_ = 1;
  HoldStill();
}

void LayoutPreview::HoldStill() {
  eng::time::SetTimeScale(0);
  GUI_Controller::resume = false;
  GUI_Controller::gameover = true;
  if (hud) hud->pause = false;
}

void LayoutPreview::Update() {
  if (step_ == 0) return;
  // Whatever starts in the level (the player's rig came alive just now)
  // finds it paused, as the pause panel leaves a mission.
  HoldStill();
  if (step_ == 1) {
    // The controls the briefing showed start in the next frame.
    step_ = 2;
  } else if (step_ == 2) {
    // They have started: the editor reads their places from the scene.
    editor->gameObject()->SetActive(true);
    step_ = 3;
  } else if (step_ == 3 && !editor->gameObject()->activeSelf()) {
    step_ = 4;
    ControlsPage::openOnArrival = true;
    eng::app::StartBusyIndicator(eng::app::BusyStyle::Large);
    eng::scenes::Load(returnScene);
  }
}

void LayoutPreview::Describe(eng::TypeBuilder<LayoutPreview>& t) {
  t.Field("briefing", &LayoutPreview::briefing)
      .Field("hud", &LayoutPreview::hud)
      .Field("editor", &LayoutPreview::editor)
      .Field("returnScene", &LayoutPreview::returnScene)
      .Shared("requested", &LayoutPreview::requested);
}
SF_COMPONENT(LayoutPreview);

}  // namespace game
