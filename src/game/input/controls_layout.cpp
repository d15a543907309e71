/*
 * Places the mission's touch controls and sets how visible they are. Start records the scene's
 * rectangles and picture opacities before anything is moved, and later layouts are worked out from
 * those. Update compares the settings, screen, banner and input in use with what was last applied,
 * and on a difference Apply writes the new layout to the controls. The pause button has no object
 * here, so only its rectangle is worked out.
 */
#include "game/input/controls_layout.h"

#include "game/common/banner_room.h"
#include "game/input/control_settings.h"
#include "game/mission/gui_controller.h"
#include "platform/ad_networks.h"

namespace game {

namespace {
std::string_view ScreenClass() {
  return AspectClass(eng::app::ScreenWidth(), eng::app::ScreenHeight());
}

// Each picture is kept with its scene opacity, so that Apply scales the original value and
// repeated changes do not add up.
void CollectPictures(eng::GameObject* o, std::vector<std::pair<eng::ScreenPicture*, float>>& out) {
  if (auto* p = o->GetComponent<eng::ScreenPicture>()) out.emplace_back(p, p->color.a);
  for (eng::GameObject* child : o->children()) CollectPictures(child, out);
}
}  // namespace

eng::Rect ControlsLayout::PauseButton() {
  return SavedRect(ScreenClass(), kPause).value_or(kScenePause);
}

eng::GameObject* ControlsLayout::Control(int which) const {
  switch (which) {
    case kStick:
      return joystick;
    case kFire:
      return fire;
    case kAim:
      return aim;
    case kReload:
      return reload;
    case kJump:
      return jump;
    case kSwitch:
      return switchButton;
    // The pause button ends up here too, so callers must expect null.
    default:
      return nullptr;
  }
}

void ControlsLayout::Start() {
  for (int i = 0; i < kHudControlCount; ++i) {
    eng::GameObject* o = Control(i);
    auto* rect = o ? o->GetComponent<eng::UIRect>() : nullptr;
    scene_[i] = rect ? rect->CanvasRect() : eng::Rect{};
    if (o) CollectPictures(o, alphas_);
  }
  // The loop left this entry empty, as Control gives no object for the pause button.
  scene_[kPause] = kScenePause;
}

Layout ControlsLayout::CurrentLayout() const {
  const std::string_view aspect = ScreenClass();
  const bool mirror = ControlOn(kLeftHanded);
  Layout l = scene_;
  for (int i = 0; i < kHudControlCount; ++i) {
    // Saved rectangles are mirrored like the scene's, so they are stored in right-handed
    // positions, whichever hand is set.
    if (auto saved = SavedRect(aspect, i)) l[i] = *saved;
    if (mirror && i != kPause) l[i] = Mirrored(l[i]);
  }
  // This comes after the mirroring, since it is the mirrored places that can fall on the
  // read-outs.
  if (const auto* readouts = hud ? hud->GetComponent<GUI_Controller>() : nullptr;
      mirror && readouts)
    MoveOffReadouts(l, readouts->ReadoutRects(), LimitsFor(aspect));
  return l;
}

// Read from the live control, so a shift around the banner is included; CurrentLayout leaves that
// out.
eng::Rect ControlsLayout::PlacedRect(int control) const {
  if (control == kPause) return PauseButton();
  eng::GameObject* o = Control(control);
  auto* rect = o ? o->GetComponent<eng::UIRect>() : nullptr;
  return rect ? rect->CanvasRect() : eng::Rect{};
}

void ControlsLayout::Apply() {
  Layout l = CurrentLayout();
  // A shown ad banner never covers a control: it moves out of the strip.
  for (eng::Rect& r : l) r.y += BannerShift(r, banner_);
  for (int i = 0; i < kHudControlCount; ++i) {
    eng::GameObject* o = Control(i);
    auto* rect = o ? o->GetComponent<eng::UIRect>() : nullptr;
    if (!rect || rect->CanvasRect() == l[i]) continue;
    // Placed from the canvas's top-left corner: the canvas is stretched to
    // the screen, so the anchor the scene used makes no difference.
    rect->stretch = false;
    rect->anchor = {0, 0};
    rect->pivot = {0, 0};
    rect->pos = {l[i].x, l[i].y};
    rect->size = {l[i].w, l[i].h};
  }
  // A picture at 0.8 in the scene shows at 0.4 when the setting is 50.
  const float opacity = float(opacity_) / 100.f;
  for (auto& [picture, alpha] : alphas_) {
    picture->color.a = alpha * opacity;
    picture->unseen = away_;
  }
}

void ControlsLayout::Update() {
  const int left = ControlValue(kLeftHanded), opacity = ControlValue(kButtonOpacity);
  const int w = eng::app::ScreenWidth(), h = eng::app::ScreenHeight();
  const std::optional<eng::Rect> banner = eng::ads::ShownBannerRect();
  const bool away = !eng::input::TouchInUse() && !(editor && editor->activeSelf());
  // revision_ starts at -1 and the counter at 0, so the first Update applies the layout in any
  // case.
  if (revision_ == LayoutRevision() && left == leftHanded_ && opacity == opacity_ && w == width_ &&
      h == height_ && banner == banner_ && away == away_)
    return;
  // The new state is stored before Apply runs, because Apply reads banner_, away_ and opacity_.
  banner_ = banner;
  away_ = away;
  revision_ = LayoutRevision();
  leftHanded_ = left, opacity_ = opacity, width_ = w, height_ = h;
  Apply();
}

void ControlsLayout::Describe(eng::TypeBuilder<ControlsLayout>& t) {
  t.Field("joystick", &ControlsLayout::joystick)
      .Field("fire", &ControlsLayout::fire)
      .Field("aim", &ControlsLayout::aim)
      .Field("reload", &ControlsLayout::reload)
      .Field("jump", &ControlsLayout::jump)
      .Field("switchButton", &ControlsLayout::switchButton)
      .Field("editor", &ControlsLayout::editor)
      .Field("hud", &ControlsLayout::hud);
}
SF_COMPONENT(ControlsLayout);

}  // namespace game
