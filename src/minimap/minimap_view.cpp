/*
 * Redraws the map each frame around a centre object, the set target or else the one tagged Player.
 * Every listed icon is turned into map coordinates, tested against the map's bounds and given a
 * dot from a pool that grows on demand. Dots are handed out from the front, and those left over
 * are switched off, not destroyed.
 */
#include <cmath>

#include "platform/minimap.h"

namespace minimap {

namespace {
constexpr float kPlayerDotSize = 16;  // canvas units

eng::GameObject* MakeDot(eng::GameObject* parent, const char* name, int order) {
  eng::GameObject* o = eng::CreateObject(name, parent);
  auto* r = o->AddComponent<eng::UIRect>();
  r->anchor = {0.5f, 0.5f};
  r->pivot = {0.5f, 0.5f};
  auto* p = o->AddComponent<eng::ScreenPicture>();
  p->raycastTarget = false;
  p->order = order;
  return o;
}
// Whether a dot of `size` at `m` (from the map's centre) lies wholly on the map.
bool Inside(eng::Vec2 m, eng::Vec2 half, float ringRadius, float size) {
  // Half the dot's size comes off the bounds so that its rim stays on the map too. With half 80,
  // ring 0.9 and size 16 the room is 64: (40, 40) gives 0.78 and is in, (50, 50) gives 1.22 and is
  // out.
  const eng::Vec2 room = half * (ringRadius > 0 ? ringRadius : 1.f) - eng::Vec2(size * 0.5f);
  if (room.x <= 0 || room.y <= 0) return false;
  if (ringRadius <= 0) return std::abs(m.x) <= room.x && std::abs(m.y) <= room.y;
  const eng::Vec2 e = m / room;
  return glm::dot(e, e) <= 1;
}
}  // namespace

void MinimapView::PicturesItMakes(std::vector<Made>& out) const {
  auto add = [&out](eng::Picture picture, float size) {
    // Picture and size together make the key, so one picture at two sizes is listed twice.
    for (const Made& m : out)
      if (m.picture == picture && m.size == eng::Vec2(size)) return;
    out.push_back({picture, eng::Vec2(size)});
  };
  add(playerIcon, kPlayerDotSize);
  for (const MinimapIcon* icon : MinimapIcon::All())
    add(icon->icon ? icon->icon : enemyIcon, icon->size);
}

MinimapView::Dot& MinimapView::DotAt(size_t i) {
  while (dots_.size() <= i) {
    eng::GameObject* o = MakeDot(gameObject(), "MinimapDot", order + 1);
    // The component pointers are kept with the dot, which saves two lookups per icon per frame.
    dots_.push_back({o, o->GetComponent<eng::UIRect>(), o->GetComponent<eng::ScreenPicture>()});
  }
  return dots_[i];
}

void MinimapView::LateUpdate() {
  eng::GameObject* centre = target ? target : eng::FindWithTag("Player");
  auto* rect = GetComponent<eng::UIRect>();
  if (auto* bg = GetComponent<eng::ScreenPicture>(); bg && background) bg->picture = background;
  eng::Vec2 half = rect ? rect->size * 0.5f : eng::Vec2(80.f);
  // One order above the icon dots, so an icon at the centre does not cover the player.
  if (!playerDot_) playerDot_ = MakeDot(gameObject(), "MinimapPlayer", order + 2);
  {
    auto* r = playerDot_->GetComponent<eng::UIRect>();
    r->pos = {0, 0};
    r->size = eng::Vec2(kPlayerDotSize);
    auto* p = playerDot_->GetComponent<eng::ScreenPicture>();
    p->picture = playerIcon;
    p->color = {0.3f, 1, 0.4f, 1};
    playerDot_->SetActive(centre != nullptr);
  }
  shown_ = 0;
  size_t used = 0;
  if (centre && range > 0) {
    eng::Vec3 c = centre->transform().position();
    float yaw = rotateWithTarget ? glm::radians(centre->transform().eulerAngles().y) : 0.f;
    float cs = std::cos(yaw), sn = std::sin(yaw);
    for (MinimapIcon* icon : MinimapIcon::All()) {
      // A removed icon is still drawn while it fades.
      if (icon->removed && icon->fade() <= 0) continue;
      eng::Vec3 d = icon->transform().position() - c;
      // Into the player's frame: his forward is up on the map.
      float rx = d.x * cs - d.z * sn;
      float rz = d.x * sn + d.z * cs;
      // At yaw 90 degrees an icon 10 units along +x gives rx 0 and rz 10, straight ahead. With
      // range 40 and half 80 that is (0, -20): canvas y grows downwards, hence the minus.
      eng::Vec2 m{rx / range * half.x, -rz / range * half.y};
      if (!Inside(m, half, ringRadius, icon->size)) continue;
      Dot& dot = DotAt(used++);
      dot.object->SetActive(true);
      eng::UIRect* r = dot.rect;
      r->pos = m;
      r->size = {icon->size, icon->size};
      eng::ScreenPicture* p = dot.picture;
      p->picture = icon->icon ? icon->icon : enemyIcon;
      p->color = icon->color;
      // The colour was copied afresh just above, so the fade does not compound from frame to
      // frame.
      p->color.a *= icon->fade();
      ++shown_;
    }
  }
  // With no centre or no positive range `used` is still 0, and this clears the whole map.
  for (size_t i = used; i < dots_.size(); ++i)
    if (dots_[i].object->activeSelf()) dots_[i].object->SetActive(false);
}

void MinimapView::Describe(eng::TypeBuilder<MinimapView>& t) {
  t.Field("target", &MinimapView::target)
      .Field("range", &MinimapView::range)
      .Field("ringRadius", &MinimapView::ringRadius)
      .Field("rotateWithTarget", &MinimapView::rotateWithTarget)
      .Field("background", &MinimapView::background)
      .Field("playerIcon", &MinimapView::playerIcon)
      .Field("enemyIcon", &MinimapView::enemyIcon)
      .Field("order", &MinimapView::order);
}
SF_COMPONENT(MinimapView);

}  // namespace minimap
