#include "adnetworks/banner_strip.h"

#include <algorithm>
#include <vector>

namespace adnet {

namespace {

// Above every screen of the game, below nothing.
constexpr int kBannerOrder = 30000;
// A standard banner is 50 of about 480 density-independent pixels of a
// phone held sideways: about a tenth of the canvas height.
constexpr float kCanvasUnitsPerDp = eng::kCanvasHeight / 480.f;

// Never destroyed: a strip held by a static may go after this file's statics.
std::vector<const BannerStrip*>& LiveStrips() {
  static auto* strips = new std::vector<const BannerStrip*>;
  return *strips;
}

eng::Vec2 AnchorOf(eng::ads::BannerPosition p) {
  using P = eng::ads::BannerPosition;
  switch (p) {
    case P::TopLeft:
      return {0.f, 0.f};
    case P::TopRight:
      return {1.f, 0.f};
    case P::TopCenter:
      return {0.5f, 0.f};
    case P::BottomLeft:
      return {0.f, 1.f};
    case P::BottomRight:
      return {1.f, 1.f};
    case P::BottomCenter:
      return {0.5f, 1.f};
  }
  return {0.5f, 0.f};
}

}  // namespace

BannerStrip::BannerStrip(eng::ads::AdSize size, eng::ads::BannerPosition position) {
  LiveStrips().push_back(this);
  object_ = eng::CreateObject("AdBannerA");
  object_->SetActive(false);
  eng::DontDestroyOnLoad(object_);
  auto* rect = object_->AddComponent<eng::UIRect>();
  rect->anchor = rect->pivot = AnchorOf(position);
  rect->size = {float(size.width) * kCanvasUnitsPerDp, float(size.height) * kCanvasUnitsPerDp};
  auto* picture = object_->AddComponent<eng::ScreenPicture>();
  picture->color = eng::Rgba{0.96f, 0.93f, 0.55f, 1.f};
  picture->order = kBannerOrder;
  // The game's own buttons under the strip stay usable.
  picture->raycastTarget = false;
  object_->AddComponent<BannerStripLink>()->owner = this;

  eng::GameObject* label = eng::CreateObject("Label", object_);
  auto* labelRect = label->AddComponent<eng::UIRect>();
  labelRect->stretch = true;
  auto* text = label->AddComponent<eng::ScreenText>();
  text->text = "AD  \xC2\xB7  network A";
  text->fontSize = rect->size.y * 0.4f;
  text->color = eng::Rgba{0.15f, 0.15f, 0.2f, 1.f};
  text->bold = true;
  text->order = kBannerOrder;
}

BannerStrip::~BannerStrip() {
  auto& live = LiveStrips();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  if (!object_) return;
  if (auto* link = object_->GetComponent<BannerStripLink>()) link->owner = nullptr;
  eng::Destroy(object_);
}

void BannerStrip::SetVisible(bool visible) {
  if (object_) object_->SetActive(visible);
}

bool BannerStrip::visible() const {
  return object_ && object_->activeSelf();
}

}  // namespace adnet

namespace eng::ads {

std::optional<Rect> ShownBannerRect() {
  for (const adnet::BannerStrip* strip : adnet::LiveStrips()) {
    eng::GameObject* o = strip->object();
    if (!o || !o->activeInHierarchy()) continue;
    if (auto* rect = o->GetComponent<eng::UIRect>()) return rect->CanvasRect();
  }
  return std::nullopt;
}

}  // namespace eng::ads

namespace adnet {

BannerStripLink::~BannerStripLink() {
  if (owner) owner->object_ = nullptr;
}

SF_COMPONENT(BannerStripLink);

}  // namespace adnet
