/*
 * Draws the Controls page and handles the way back from it and from the screens it opens. OnGUI
 * draws one row per setting, and a tap saves the new value at once. Opening the editor or the
 * bindings clears `open` and shows their object instead, so Up has to look at all three. Where the
 * editor needs another scene, static fields carry the page's state across the load and Start takes
 * it up. Update then replays the way back, one step a frame.
 */
#include "game/input/controls_page.h"

#include <string>
#include <utility>
#include <vector>

#include "game/ads/adds.h"
#include "game/common/back_press.h"
#include "game/common/banner_room.h"
#include "game/common/scene_objects.h"
#include "game/input/bindings_page.h"
#include "game/input/control_settings.h"
#include "game/input/layout_editor.h"
#include "game/input/layout_preview.h"

namespace game {

namespace {
constexpr float kW = eng::kCanvasWidth, kH = eng::kCanvasHeight;
// Twelve rows of 44 from 118 end at 646, and the bottom buttons run from 660 to 716 inside a panel
// that ends at 770. There is room for one more row; a second would push the buttons out.
constexpr float kRowTop = 118, kRowHeight = 44;
constexpr eng::Rect kPanel{140, 30, 1000, 740};

std::string ValueText(int id) {
  const ControlSetting& s = kControlSettings[id];
  const int v = ControlValue(id);
  switch (s.kind) {
    case SettingKind::Percent:
      return std::to_string(v) + "%";
    case SettingKind::Switch:
      return v == kOn ? "On" : "Off";
    case SettingKind::Choice:
      return std::string(v == 1 ? s.first : s.second);
  }
  return "";
}

eng::gui::Style Text(float size, int align) {
  eng::gui::Style s;
  s.fontSize = size;
  s.align = align;
  s.color = {0.96f, 0.92f, 0.84f, 1};
  return s;
}
}  // namespace

bool ControlsPage::Up() const {
  return open || (editor && editor->activeSelf()) || (bindings && bindings->activeSelf());
}

void ControlsPage::Start() {
  if (openOnArrival) {
    // The flag and the name are used up here, or the next start of a page would open it again.
    // way_ keeps the name for another trip to the editor.
    openOnArrival = false;
    open = true;
    way_ = std::exchange(arrivalWay, {});
    if (!way_.empty() && waysBack) {
      steps_ = waysBack->Find(way_);
      // An unknown name is only logged: the page still opens, but no steps are taken.
      if (!steps_)
        eng::app::LogWarning("ControlsPage on " + gameObject()->Path() + ": no way back \"" + way_ +
                             "\" under " + waysBack->Path());
      step_ = 0;
    }
  }
  // Brings the blocker in line with `open`, also when it was already set before Start.
  SetShown(blocker, open);
}

void ControlsPage::Open() {
  open = true;
  Show(blocker);
}

void ControlsPage::OpenFrom(const std::string& way) {
  Open();
  way_ = way;
}

void ControlsPage::Close() {
  open = false;
  // Without this, a later plain Open would take the old screen's name along to the editor.
  way_.clear();
  Hide(blocker);
}

namespace {
// The player tapped none of the buttons a way back presses: their clicks
// stay silent, and whatever else they do happens as ever.
void PressSilently(eng::Button& button) {
  std::vector<std::pair<eng::AudioSource*, bool>> muted;
  for (const eng::ButtonAction& a : button.onClick.actions) {
    auto* source = a.target ? a.target->GetComponent<eng::AudioSource>() : nullptr;
    if (!source) continue;
    muted.emplace_back(source, source->mute);
    source->mute = true;
  }
  button.Press();
  for (auto [source, was] : muted) source->mute = was;
}
}  // namespace

// Running past the last child ends the way: with two children, two frames press and the third
// clears steps_. A child without a Button simply uses up its frame.
void ControlsPage::TakeWayBack() {
  if (!steps_) return;
  eng::GameObject* step = steps_->Child(size_t(step_++));
  if (!step) {
    steps_ = nullptr;
    return;
  }
  if (auto* b = step->GetComponent<eng::Button>()) PressSilently(*b);
}

void ControlsPage::Update() {
  TakeWayBack();
  if (Up() && eng::input::BackKeyDown()) Back();
}

// backFrame_ holds the frame of the last Back, so the answer lapses by itself in the next frame.
bool ControlsPage::TookBackKey() const {
  return backFrame_ == eng::time::FrameCount();
}

void ControlsPage::Back() {
  if (TookBackKey()) return;
  // Noted before anything is decided, so the press counts as taken even when the bindings page
  // below does not go back.
  backFrame_ = eng::time::FrameCount();
  // The screen under the page must not go back on the same press.
  if (eng::input::BackKeyDown()) TakeBackPress();
  if (bindings && bindings->activeSelf()) {
    auto* page = bindings->GetComponent<BindingsPage>();
    // While the page waits for a button, or has just bound one, the press belongs to that binding
    // and must not also leave the page.
    if (page && page->waiting < 0 && !page->JustBound()) page->Back();
  } else if (editor && editor->activeSelf()) {
    if (auto* e = editor->GetComponent<LayoutEditor>()) e->Done();
  } else {
    Close();
  }
}

void ControlsPage::OpenEditor() {
  if (!editor && !editorScene.empty()) {
    // As on the way to a mission: the menu's banner would cover the controls.
    if (Adds::instance) Adds::instance->HideBannerAd();
    // Both statics are set before the load, so that they are in place when the next scene starts.
    LayoutPreview::requested = true;
    arrivalWay = way_;
    eng::app::StartBusyIndicator(eng::app::BusyStyle::Large);
    eng::scenes::Load(editorScene);
    return;
  }
  if (!editor) return;
  // The editor shows the controls themselves, undimmed.
  open = false;
  Hide(blocker);
  Show(editor);
}

void ControlsPage::OpenBindings() {
  if (!bindings) return;
  // Unlike OpenEditor, this leaves the blocker up, so the screen below still gets no taps.
  open = false;
  Show(bindings);
}

// Takes a rectangle in page units and places it with fit_, so OnGUI must set fit_ before any
// button is drawn.
bool ControlsPage::TextButton(eng::Rect r, std::string_view text) {
  eng::gui::Style s = Text(22, 4);
  s.background = button;
  s.hoverBackground = buttonHover ? buttonHover : button;
  return eng::gui::Button(fit_.Place(r), s, text);
}

void ControlsPage::Row(int id, float y) {
  const ControlSetting& s = kControlSettings[id];
  std::string label(s.label);
  // The note only informs: the row still works and its value is saved.
  if (id == kVibration && !eng::input::CanVibrate()) label += " (not on this device)";
  if ((id == kGyroAim || id == kGyroSpeed) && !eng::input::GetGyroscope().present)
    label += " (no gyroscope)";
  eng::gui::Label(fit_.Place({200, y, 500, kRowHeight - 4}), label, Text(22, 3));
  if (s.kind == SettingKind::Percent) {
    // The value is read after this button, so a tap on "-" shows in the same pass; a tap on "+"
    // shows in the next one.
    if (TextButton({720, y, 60, kRowHeight - 6}, "-")) SetControl(id, SteppedControl(id, false));
    eng::gui::Label(fit_.Place({790, y, 140, kRowHeight - 4}), ValueText(id), Text(22, 4));
    if (TextButton({940, y, 60, kRowHeight - 6}, "+")) SetControl(id, SteppedControl(id, true));
  } else if (TextButton({720, y, 280, kRowHeight - 6}, ValueText(id))) {
    // These settings have two values, so stepping either way swaps them.
    SetControl(id, SteppedControl(id, true));
  }
}

void ControlsPage::OnGUI() {
  // The backdrop stays under the bindings page too; the editor shows the
  // level instead.
  const bool backed = backdrop && (open || (bindings && bindings->activeSelf()));
  if (!open && !backed) return;
  // The page is stretched to the screen: at 1920 x 1080 it is scaled by 1.5 across and 1.35 down.
  const eng::Vec3 scale{float(eng::app::ScreenWidth()) / kW, float(eng::app::ScreenHeight()) / kH,
                        1.f};
  // The matrix is shared GUI state, so both ways out below put it back.
  const eng::Mat4 saved = eng::gui::Matrix();
  eng::gui::SetMatrix(eng::gui::TRS({0, 0, 0}, eng::Quat(1, 0, 0, 0), scale));
  if (backed) eng::gui::DrawTexture({0, 0, kW, kH}, backdrop);
  if (!open) {
    eng::gui::SetMatrix(saved);
    return;
  }
  // The menu's banner stays up over the page: the page makes room for it.
  fit_ = FitPage(kPanel);
  eng::gui::DrawTexture(fit_.Place(kPanel), panel);
  eng::gui::Label(fit_.Place({140, 44, 1000, 64}), "CONTROLS", Text(40, 4));
  for (int i = 0; i < kControlCount; ++i) Row(i, kRowTop + kRowHeight * float(i));
  const float y = kRowTop + kRowHeight * float(kControlCount) + 14;
  if (TextButton({190, y, 220, 56}, "Reset to defaults")) ResetControls();
  // Offered under the same conditions in which OpenEditor does something: an editor here, or a
  // scene to load for it.
  if ((editor || !editorScene.empty()) && TextButton({430, y, 200, 56}, "Edit layout"))
    OpenEditor();
  if (bindings && TextButton({650, y, 200, 56}, "Bindings")) OpenBindings();
  // Closing does not cut this pass short; the page is gone from the next one.
  if (TextButton({870, y, 220, 56}, "Back")) Close();
  eng::gui::SetMatrix(saved);
}

// The arrival fields are static, so they belong to no single page and are not listed here.
void ControlsPage::Describe(eng::TypeBuilder<ControlsPage>& t) {
  t.Field("open", &ControlsPage::open)
      .Field("blocker", &ControlsPage::blocker)
      .Field("editor", &ControlsPage::editor)
      .Field("bindings", &ControlsPage::bindings)
      .Field("editorScene", &ControlsPage::editorScene)
      .Field("waysBack", &ControlsPage::waysBack)
      .Field("backdrop", &ControlsPage::backdrop)
      .Field("panel", &ControlsPage::panel)
      .Field("button", &ControlsPage::button)
      .Field("buttonHover", &ControlsPage::buttonHover)
      .Method("Open", &ControlsPage::Open)
      .Method("OpenFrom", &ControlsPage::OpenFrom)
      .Method("Close", &ControlsPage::Close)
      .Method("Back", &ControlsPage::Back)
      .Method("OpenEditor", &ControlsPage::OpenEditor)
      .Method("OpenBindings", &ControlsPage::OpenBindings);
}
SF_COMPONENT(ControlsPage);

}  // namespace game
