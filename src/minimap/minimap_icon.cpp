#include <algorithm>

#include "platform/minimap.h"

namespace minimap {

namespace {
std::vector<MinimapIcon*>& Icons() {
  static std::vector<MinimapIcon*> icons;
  return icons;
}
int& Fading() {  // how many icons of Icons() are fading out
  static int fading = 0;
  return fading;
}
constexpr double kFadeSeconds = 0.5;
}  // namespace

// A fading icon has no frame step of its own (a thousand enemies' icons
// would each cost a call every frame for nothing): its fade follows the
// game clock, and the list lets go of it once it is gone.
const std::vector<MinimapIcon*>& MinimapIcon::All() {
  // From the back: a gone icon takes only itself out of the list.
  auto& icons = Icons();
  for (size_t i = icons.size(); Fading() > 0 && i-- > 0;)
    if (icons[i]->fading_ && icons[i]->fade() <= 0) icons[i]->OnDisable();
  return Icons();
}

float MinimapIcon::fade() const {
  if (!fading_) return fade_;
  const double gone = (eng::time::Time() - fadeStart_) / kFadeSeconds;
  return float(std::clamp(1.0 - gone, 0.0, 1.0)) * fade_;
}

void MinimapIcon::OnEnable() {
  if (removed) return;
  Icons().push_back(this);
}

// A world torn down at the end of a run sends no OnDisable.
MinimapIcon::~MinimapIcon() {
  OnDisable();
}

void MinimapIcon::OnDisable() {
  auto& icons = Icons();
  icons.erase(std::remove(icons.begin(), icons.end(), this), icons.end());
  if (fading_) {
    fading_ = false;
    fade_ = 0;
    --Fading();
  }
}

void MinimapIcon::RemoveItem(bool immediate) {
  if (removed && (!immediate || fade_ == 0)) return;
  removed = true;
  if (immediate) {
    fade_ = 0;
    OnDisable();  // off every map from this moment on
  } else if (!fading_) {
    fading_ = true;
    fadeStart_ = eng::time::Time();
    ++Fading();
  }
}

void MinimapIcon::Describe(eng::TypeBuilder<MinimapIcon>& t) {
  t.Field("icon", &MinimapIcon::icon)
      .Field("color", &MinimapIcon::color)
      .Field("size", &MinimapIcon::size)
      .Field("removed", &MinimapIcon::removed);
}
SF_COMPONENT(MinimapIcon);

void RemoveItem(eng::GameObject* carrier, bool immediate) {
  if (!carrier) return;
  for (MinimapIcon* icon : carrier->GetComponents<MinimapIcon>()) icon->RemoveItem(immediate);
  for (eng::GameObject* child : carrier->children()) RemoveItem(child, immediate);
}

}  // namespace minimap
