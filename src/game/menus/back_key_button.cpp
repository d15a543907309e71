#include "game/menus/back_key_button.h"

#include <algorithm>
#include <vector>

#include "game/common/back_press.h"

namespace game {

namespace {
int existing = 0;
std::vector<BackKeyButton*> shown;  // in the order they were shown, last on top
}  // namespace

BackKeyButton::BackKeyButton() {
  if (existing++ == 0) ForgetBackPress();
}

BackKeyButton::~BackKeyButton() {
  --existing;
  std::erase(shown, this);
}

void BackKeyButton::OnEnable() {
  std::erase(shown, this);
  shown.push_back(this);
}

void BackKeyButton::OnDisable() {
  std::erase(shown, this);
}

// A finger would land on the button's own picture at its centre: on the
// screen (not slid off it), not covered by a dialog, an overlay or a page.
bool BackKeyButton::Ready() const {
  auto* picture = GetComponent<eng::ScreenPicture>();
  if (!picture || !isActiveAndEnabled()) return false;
  const eng::Rect r = picture->PixelRect();
  const eng::Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
  if (centre.x < 0 || centre.y < 0 || centre.x >= float(eng::app::ScreenWidth()) ||
      centre.y >= float(eng::app::ScreenHeight()))
    return false;
  return eng::ui::HitTest(centre) == picture;
}

bool BackKeyButton::AnyReady() {
  return std::any_of(shown.begin(), shown.end(), [](const BackKeyButton* b) { return b->Ready(); });
}

// The events of a tap, as the button's object would get them from a finger:
// picture buttons act on the way down, standard buttons on the click. A
// handler may hide the button or change its components: each event goes to
// what is live at that moment.
void BackKeyButton::Tap() {
  for (void (eng::Component::*event)() :
       {&eng::Component::OnPointerDown, &eng::Component::OnPointerUp,
        &eng::Component::OnPointerClick}) {
    std::vector<eng::Component*> targets;
    for (const auto& c : gameObject()->components())
      if (c.get() != this && c->isActiveAndEnabled()) targets.push_back(c.get());
    for (eng::Component* c : targets) (c->*event)();
  }
}

// Whichever button runs first in the frame answers for all of them.
void BackKeyButton::Update() {
  if (!eng::input::BackKeyDown() || BackPressTaken()) return;
  for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
    if (!(*it)->Ready()) continue;
    TakeBackPress();
    (*it)->Tap();
    return;
  }
}

void BackKeyButton::Describe(eng::TypeBuilder<BackKeyButton>&) {}
SF_COMPONENT(BackKeyButton);

}  // namespace game
