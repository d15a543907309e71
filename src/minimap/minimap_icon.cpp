#include <algorithm>

#include "platform/minimap.h"

namespace minimap {

namespace {
std::vector<MinimapIcon*>& Icons() {
  static std::vector<MinimapIcon*> icons;
  return icons;
}
constexpr float kFadeSeconds = 0.5f;
}  // namespace

const std::vector<MinimapIcon*>& MinimapIcon::All() {
  return Icons();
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
}

void MinimapIcon::RemoveItem(bool immediate) {
  if (removed && (!immediate || fade_ == 0)) return;
  removed = true;
  if (immediate) {
    fade_ = 0;
    OnDisable();  // off every map from this moment on
  } else {
    fading_ = true;
  }
}

void MinimapIcon::Update() {
  if (!fading_) return;
  fade_ = std::max(0.f, fade_ - eng::time::DeltaTime() / kFadeSeconds);
  if (fade_ == 0) {
    fading_ = false;
    OnDisable();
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
