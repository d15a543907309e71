#pragma once

#include "game/input/control_layout.h"
#include "platform/engine.h"

namespace game {

class ControlsLayout;
class ControlsPage;

// The line that tells the player how the editor is used.
inline constexpr std::string_view kLayoutHint =
    "Drag a control; pinch or turn the wheel to resize it";

// The layout editor, over the paused mission: each touch control (and the
// pause button) is dragged with a finger, resized by pinching with a second
// finger or with the mouse wheel, snapped to the grid, kept inside the safe
// area and off the other controls. Every change is saved at once for the
// screen's aspect class; "Reset" puts the chosen control back where the
// scene has it, "Reset all" every control.
class LayoutEditor : public eng::Component {
 public:
  ControlsLayout* controls = nullptr;
  ControlsPage* page = nullptr;  // opened again by Done
  eng::Picture button, buttonHover;
  // Each control's name sits on a tag of its own, so it reads over any
  // level and beside any control; the chosen control's tag stands out.
  eng::Picture tag, tagChosen;
  eng::Picture pausePicture;  // the pause button is drawn by the HUD, hidden while paused
  int selected = -1;          // the control last touched; -1 none

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnGUI() override;
  // Asks for a new rectangle for the selected control, as a drag or pinch
  // would; returns whether it was taken.
  bool Move(int control, eng::Rect want);
  void ResetSelected();
  void ResetAll();
  void Done();
  static void Describe(eng::TypeBuilder<LayoutEditor>& t);

 private:
  int ControlAt(eng::Vec2 canvas) const;
  void Save(int control);
  Layout layout_{};
  int dragFinger_ = -1, pinchFinger_ = -1;
  eng::Vec2 grab_{0.f};    // finger minus the control's corner, canvas units
  float pinchFrom_ = 0;    // the fingers' distance when the pinch began
  eng::Rect pinchRect_{};  // the control's rectangle then
};

}  // namespace game
