/*
 * Draws two columns of bindings and captures the next button for the one being changed. A click in
 * Row puts its id in waiting; Update then asks Pressed what newly went down, saves it and ends the
 * wait. The mouse and controller state of the previous frame is kept so that a button already held
 * is not taken for a new press. OnGUI lays everything out through fit_, which must be set before
 * the rows are drawn.
 */
#include "game/input/bindings_page.h"

#include "game/common/banner_room.h"
#include "game/common/scene_objects.h"
#include "game/input/bindings.h"
#include "game/input/controls_page.h"

namespace game {

namespace {
constexpr float kW = eng::kCanvasWidth, kH = eng::kCanvasHeight;
constexpr eng::Rect kPanel{140, 30, 1000, 740};

eng::gui::Style Text(float size, int align, eng::Rgba color = {0.96f, 0.92f, 0.84f, 1}) {
  eng::gui::Style s;
  s.fontSize = size;
  s.align = align;
  s.color = color;
  return s;
}

unsigned PadBits() {
  const eng::input::Gamepad& p = eng::input::GetGamepad();
  if (!p.connected) return 0;
  // The order must match kPadButtons, since Pressed turns bit i back into kPadButtons[i]: bit 4 is
  // the left shoulder in both.
  const bool held[] = {p.a,
                       p.b,
                       p.x,
                       p.y,
                       p.leftShoulder,
                       p.rightShoulder,
                       p.leftTrigger > 0.5f,
                       p.rightTrigger > 0.5f};
  unsigned bits = 0;
  for (unsigned i = 0; i < kPadButtons.size(); ++i) bits |= held[i] ? 1u << i : 0u;
  return bits;
}
}  // namespace

// Call this once per frame even when nothing waits: it also records what is held, and without that
// the click that starts a wait could itself be bound as "mouse left".
std::string BindingsPage::Pressed() {
  std::string name;
  const bool mouse[2] = {eng::input::MouseButton(0), eng::input::MouseButton(1)};
  const unsigned pad = PadBits();
  if (waiting >= 0 && kBindings[waiting].device == BindDevice::Keyboard) {
    for (const std::string& key : eng::input::KeysPressed())
      if (name.empty()) name = key;
    if (name.empty() && mouse[0] && !mouseWas_[0]) name = "mouse left";
    if (name.empty() && mouse[1] && !mouseWas_[1]) name = "mouse right";
  } else if (waiting >= 0) {
    // Only bits that are set now and were clear last frame count: 0b101 after 0b001 leaves 0b100,
    // bit 2, which is "x". The lowest new bit wins.
    for (unsigned i = 0; i < kPadButtons.size() && name.empty(); ++i)
      if ((pad & ~padWas_) & (1u << i)) name = kPadButtons[i];
    // Escape is the one key heard while a controller button is awaited, so the wait can be given
    // up from the keyboard.
    if (name.empty() && eng::input::KeyDown("escape")) name = "escape";
  }
  mouseWas_[0] = mouse[0], mouseWas_[1] = mouse[1];
  padWas_ = pad;
  return name;
}

void BindingsPage::Update() {
  const std::string name = Pressed();
  if (waiting < 0 || name.empty()) return;
  // Escape is the back key: it gives up the change rather than binding it.
  if (name != "escape") SetBinding(waiting, name);
  waiting = -1;
  boundFrame_ = eng::time::FrameCount();
}

void BindingsPage::OnDisable() {
  // A wait must not outlive the page, or the first button pressed after reopening it would be
  // bound.
  waiting = -1;
}

bool BindingsPage::JustBound() const {
  return boundFrame_ == eng::time::FrameCount();
}

void BindingsPage::Back() {
  waiting = -1;
  Hide(gameObject());
  if (page) page->Open();
}

void BindingsPage::Row(int id, float x, float y) {
  const BindingSpec& b = kBindings[id];
  eng::gui::Label(fit_.Place({x, y, 220, 40}), b.label, Text(21, 3));
  eng::gui::Style look = Text(20, 4);
  look.background = button;
  look.hoverBackground = buttonHover ? buttonHover : button;
  const std::string shown = waiting == id ? "press a button..." : Binding(id);
  if (eng::gui::Button(fit_.Place({x + 220, y, 200, 38}), look, shown)) waiting = id;
  // A clash is only marked, not prevented: both actions keep the button, and the label names the
  // first other one found.
  if (const int other = ConflictOf(id); other >= 0)
    eng::gui::Label(fit_.Place({x + 20, y + 34, 400, 20}),
                    "also " + std::string(kBindings[other].label),
                    Text(16, 3, {1, 0.55f, 0.2f, 1}));
}

void BindingsPage::OnGUI() {
  // Each axis is scaled on its own, so the canvas fills the screen whatever its proportions. The
  // old matrix is put back at the end so that later drawing is not scaled too.
  const eng::Vec3 scale{float(eng::app::ScreenWidth()) / kW, float(eng::app::ScreenHeight()) / kH,
                        1.f};
  const eng::Mat4 saved = eng::gui::Matrix();
  eng::gui::SetMatrix(eng::gui::TRS({0, 0, 0}, eng::Quat(1, 0, 0, 0), scale));
  // Like the Controls page, the page makes room for a banner.
  fit_ = FitPage(kPanel);
  eng::gui::DrawTexture(fit_.Place(kPanel), panel);
  eng::gui::Label(fit_.Place({140, 44, 1000, 64}), "BINDINGS", Text(40, 4));
  eng::gui::Label(fit_.Place({180, 110, 420, 30}), "Keyboard and mouse", Text(22, 4));
  eng::gui::Label(fit_.Place({680, 110, 420, 30}), "Controller", Text(22, 4));
  int keyRow = 0, padRow = 0;
  for (int i = 0; i < kBindingCount; ++i) {
    // Each column counts its own rows: id 7 lands at 150 + 54 * 7 = 528 on the left, id 10 at 150
    // on the right. The tenth keyboard row starts at 636; an eleventh would start at 690 and run
    // into the buttons at 696.
    if (kBindings[i].device == BindDevice::Keyboard)
      Row(i, 180, 150 + 54 * float(keyRow++));
    else
      Row(i, 680, 150 + 54 * float(padRow++));
  }
  eng::gui::Label(fit_.Place({680, 150 + 54 * float(padRow), 420, 60}),
                  "Mouse sensitivity is on the Controls page", Text(18, 4));
  eng::gui::Style look = Text(22, 4);
  look.background = button;
  look.hoverBackground = buttonHover ? buttonHover : button;
  if (eng::gui::Button(fit_.Place({330, 696, 260, 56}), look, "Reset bindings")) ResetBindings();
  if (eng::gui::Button(fit_.Place({690, 696, 260, 56}), look, "Back")) Back();
  eng::gui::SetMatrix(saved);
}

void BindingsPage::Describe(eng::TypeBuilder<BindingsPage>& t) {
  t.Field("page", &BindingsPage::page)
      .Field("panel", &BindingsPage::panel)
      .Field("button", &BindingsPage::button)
      .Field("buttonHover", &BindingsPage::buttonHover)
      .Field("waiting", &BindingsPage::waiting)
      .Method("Back", &BindingsPage::Back);
}
SF_COMPONENT(BindingsPage);

}  // namespace game
