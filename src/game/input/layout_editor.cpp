#include "game/input/layout_editor.h"

#include <cmath>

#include "game/common/scene_objects.h"
#include "game/input/control_settings.h"
#include "game/input/controls_layout.h"
#include "game/input/controls_page.h"
#include "game/mission/gui_controller.h"

namespace game {

namespace {
using eng::input::TouchPhase;
constexpr float kW = eng::kCanvasWidth, kH = eng::kCanvasHeight;

std::string_view ScreenClass() {
  return AspectClass(eng::app::ScreenWidth(), eng::app::ScreenHeight());
}

// A touch (window pixels, y up) in canvas units (y down).
eng::Vec2 Canvas(eng::Vec2 touch) {
  const float sx = float(eng::app::ScreenWidth()) / kW, sy = float(eng::app::ScreenHeight()) / kH;
  return {touch.x / sx, (float(eng::app::ScreenHeight()) - touch.y) / sy};
}

const eng::input::Touch* Finger(int id) {
  for (const eng::input::Touch& t : eng::input::Touches())
    if (t.fingerId == id) return &t;
  return nullptr;
}

eng::Rect Scaled(const eng::Rect& r, float factor) {
  const eng::Vec2 c = r.Center();
  const float w = r.w * factor, h = r.h * factor;
  return {c.x - w / 2, c.y - h / 2, w, h};
}

// The buttons along the top of the editor, between the pause button and the
// minimap.
constexpr eng::Rect kReset{120, 20, 130, 46}, kResetAll{260, 20, 130, 46}, kDone{400, 20, 130, 46};
constexpr eng::Rect kButtonsRow{110, 0, 430, 70};
bool OnButtons(eng::Vec2 p) {
  return kButtonsRow.Contains(p);
}

// A control's name on its tag, hung from the control's foot: the tag (`plate`)
// about the width of the name at the editor's size, with room at its ends,
// and the line the name is written on.
struct NameTag {
  eng::Rect plate, line;
};
NameTag TagOf(const eng::Rect& r, std::string_view name) {
  const float w = 12 * float(name.size()) + 28;
  const eng::Rect line{r.x - 30, r.y + r.h - 2, r.w + 60, 26};
  return {{line.x + (line.w - w) / 2, line.y, w, line.h}, line};
}

// The hint sits on a tag of its own at the foot of the screen, centred,
// unless a control or a name is there (the player may drag one anywhere):
// then on the lowest row up the screen that is clear of them all, so that
// it never runs across one.
eng::Rect HintPlate(const Layout& layout) {
  const float w = 10 * float(kLayoutHint.size()) + 40, h = 28;
  const float bottom = kH - h - 4;
  auto clear = [&](const eng::Rect& plate) {
    if (Overlap(plate, kButtonsRow)) return false;
    for (int i = 0; i < kHudControlCount; ++i) {
      if (layout[i].w <= 0) continue;
      if (Overlap(plate, layout[i]) || Overlap(plate, TagOf(layout[i], kHudControlNames[i]).plate))
        return false;
    }
    return true;
  };
  for (float y = bottom; y >= 0; y -= 10)
    if (const eng::Rect plate{(kW - w) / 2, y, w, h}; clear(plate)) return plate;
  return {(kW - w) / 2, bottom, w, h};
}
}  // namespace

void LayoutEditor::OnEnable() {
  layout_ = controls ? controls->CurrentLayout() : Layout{};
  // The HUD hides the joystick while a panel is up; here it is edited.
  if (controls) Show(controls->joystick);
  selected = -1;
  dragFinger_ = pinchFinger_ = -1;
}

int LayoutEditor::ControlAt(eng::Vec2 p) const {
  for (int i = 0; i < kHudControlCount; ++i)
    if (layout_[i].w > 0 && layout_[i].Contains(p)) return i;
  return -1;
}

void LayoutEditor::Save(int control) {
  // Saved as the right-handed layout: the left-handed one is its mirror.
  eng::Rect r = layout_[control];
  if (control != kPause && ControlOn(kLeftHanded)) r = Mirrored(r);
  SaveRect(ScreenClass(), control, r);
}

bool LayoutEditor::Move(int control, eng::Rect want) {
  if (control < 0 || control >= kHudControlCount) return false;
  auto placed = Place(layout_, control, want, LimitsFor(ScreenClass()));
  if (!placed) return false;
  layout_[control] = *placed;
  Save(control);
  return true;
}

void LayoutEditor::Update() {
  for (const eng::input::Touch& t : eng::input::Touches()) {
    const eng::Vec2 p = Canvas(t.position);
    if (t.phase == TouchPhase::Began) {
      if (dragFinger_ < 0 && !OnButtons(p)) {
        selected = ControlAt(p);
        if (selected >= 0) {
          dragFinger_ = t.fingerId;
          grab_ = p - eng::Vec2(layout_[selected].x, layout_[selected].y);
        }
      } else if (dragFinger_ >= 0 && pinchFinger_ < 0) {
        if (const eng::input::Touch* first = Finger(dragFinger_)) {
          pinchFinger_ = t.fingerId;
          pinchFrom_ = glm::distance(Canvas(first->position), p);
          pinchRect_ = layout_[selected];
        }
      }
    } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      if (t.fingerId == pinchFinger_) pinchFinger_ = -1;
      if (t.fingerId == dragFinger_) dragFinger_ = pinchFinger_ = -1;
    }
  }
  if (selected < 0 || dragFinger_ < 0) {
    // The wheel resizes the control last chosen.
    const float wheel = eng::input::MouseWheel();
    if (selected >= 0 && wheel != 0)
      Move(selected, Scaled(layout_[selected], std::pow(1.1f, wheel)));
    return;
  }
  const eng::input::Touch* drag = Finger(dragFinger_);
  const eng::input::Touch* pinch = pinchFinger_ >= 0 ? Finger(pinchFinger_) : nullptr;
  if (!drag) return;
  if (pinch && pinchFrom_ > 1) {
    const float d = glm::distance(Canvas(drag->position), Canvas(pinch->position));
    if (drag->phase == TouchPhase::Moved || pinch->phase == TouchPhase::Moved)
      Move(selected, Scaled(pinchRect_, d / pinchFrom_));
  } else if (drag->phase == TouchPhase::Moved) {
    const eng::Vec2 corner = Canvas(drag->position) - grab_;
    const eng::Rect& r = layout_[selected];
    Move(selected, {corner.x, corner.y, r.w, r.h});
  }
}

void LayoutEditor::ResetSelected() {
  if (selected < 0) return;
  ForgetRect(ScreenClass(), selected);
  if (controls) layout_ = controls->CurrentLayout();
}

void LayoutEditor::ResetAll() {
  ForgetLayout(ScreenClass());
  if (controls) layout_ = controls->CurrentLayout();
}

void LayoutEditor::OnDisable() {
  if (controls && !GUI_Controller::resume) Hide(controls->joystick);
}

void LayoutEditor::Done() {
  Hide(gameObject());
  if (page) page->Open();
}

void LayoutEditor::OnGUI() {
  const eng::Vec3 scale{float(eng::app::ScreenWidth()) / kW, float(eng::app::ScreenHeight()) / kH,
                        1.f};
  const eng::Mat4 saved = eng::gui::Matrix();
  eng::gui::SetMatrix(eng::gui::TRS({0, 0, 0}, eng::Quat(1, 0, 0, 0), scale));
  eng::gui::Style text;
  text.fontSize = 20;
  text.color = {1, 0.95f, 0.8f, 1};
  // Dark on the orange tag, as on the game's orange buttons.
  eng::gui::Style chosen = text;
  chosen.color = {0.11f, 0.12f, 0.13f, 1};
  chosen.bold = true;
  const eng::Rect hint = HintPlate(layout_);
  eng::gui::DrawTexture(hint, tag);
  eng::gui::Label(hint, kLayoutHint, text);
  eng::gui::DrawTexture(layout_[kPause], pausePicture);
  for (int i = 0; i < kHudControlCount; ++i) {
    const NameTag t = TagOf(layout_[i], kHudControlNames[i]);
    eng::gui::DrawTexture(t.plate, i == selected ? tagChosen : tag);
    eng::gui::Label(t.line, kHudControlNames[i], i == selected ? chosen : text);
  }
  eng::gui::Style look = text;
  look.background = button;
  look.hoverBackground = buttonHover ? buttonHover : button;
  if (eng::gui::Button(kReset, look, "Reset")) ResetSelected();
  if (eng::gui::Button(kResetAll, look, "Reset all")) ResetAll();
  if (eng::gui::Button(kDone, look, "Done")) Done();
  eng::gui::SetMatrix(saved);
}

void LayoutEditor::Describe(eng::TypeBuilder<LayoutEditor>& t) {
  t.Field("controls", &LayoutEditor::controls)
      .Field("page", &LayoutEditor::page)
      .Field("button", &LayoutEditor::button)
      .Field("buttonHover", &LayoutEditor::buttonHover)
      .Field("tag", &LayoutEditor::tag)
      .Field("tagChosen", &LayoutEditor::tagChosen)
      .Field("pausePicture", &LayoutEditor::pausePicture)
      .Field("selected", &LayoutEditor::selected)
      .Method("ResetSelected", &LayoutEditor::ResetSelected)
      .Method("ResetAll", &LayoutEditor::ResetAll)
      .Method("Done", &LayoutEditor::Done);
}
SF_COMPONENT(LayoutEditor);

}  // namespace game
