/*
 * Start measures the level's ground extent and settles the camera's height from it. LateUpdate
 * then places the camera above the player, its centre clamped to that extent, and turns the arrow.
 */
#include "game/mission/minimap_camera.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

namespace {
// Every solid box under `o`, by the corners of its turned extent.
void Extent(eng::GameObject* o, eng::Vec2& lo, eng::Vec2& hi) {
  auto* mesh = o->GetComponent<eng::MeshRenderer>();
  // Only objects with both a mesh and a box collider count, but the children of the others are
  // still searched.
  if (mesh && o->GetComponent<eng::BoxCollider>()) {
    const eng::Transform& t = o->transform();
    const eng::Vec3 half = mesh->size * t.lossyScale() * 0.5f;
    // The bits of i choose the corner's signs: i = 5 gives +x, -y, +z.
    for (int i = 0; i < 8; ++i) {
      const eng::Vec3 corner{i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y,
                             i & 4 ? half.z : -half.z};
      const eng::Vec3 p = t.position() + t.rotation() * (mesh->offset + corner);
      lo = glm::min(lo, eng::Vec2(p.x, p.z));
      hi = glm::max(hi, eng::Vec2(p.x, p.z));
    }
  }
  for (eng::GameObject* child : o->children()) Extent(child, lo, hi);
}
}  // namespace

// With half 10, a wanted 3 in [0, 100] becomes 10; in [0, 15] the view cannot fit, so it gets 7.5.
eng::Vec2 ClampedViewCentre(eng::Vec2 want, eng::Vec2 half, eng::Vec2 lo, eng::Vec2 hi) {
  eng::Vec2 out;
  for (int k = 0; k < 2; ++k)
    out[k] = lo[k] + half[k] > hi[k] - half[k]
                 ? (lo[k] + hi[k]) / 2
                 : std::clamp(want[k], lo[k] + half[k], hi[k] - half[k]);
  return out;
}

eng::Vec2 MinimapCamera::HalfView(float atHeight) const {
  auto* camera = GetComponent<eng::Camera>();
  if (!camera) return eng::Vec2(0.f);
  const float w = camera->viewportSize.x * float(eng::app::ScreenWidth());
  const float h = camera->viewportSize.y * float(eng::app::ScreenHeight());
  const float halfDepth = atHeight * std::tan(glm::radians(camera->fieldOfView) / 2);
  return {halfDepth * (h > 0 ? w / h : 1.f), halfDepth};
}

void MinimapCamera::Start() {
  const float inf = std::numeric_limits<float>::max();
  // Starts inside out, so min_ above max_ still means that no solid box was found; LateUpdate then
  // skips the clamp.
  min_ = eng::Vec2(inf);
  max_ = eng::Vec2(-inf);
  if (level) Extent(level, min_, max_);
  height_ = height;
  if (min_.x > max_.x) return;  // no level: the camera just rides above the player
  // Lower the camera until its view fits the level both ways.
  const eng::Vec2 half = HalfView(1);
  // The half view grows in proportion to height, so half the level's size divided by the half view
  // at height 1 is the height that just fits: 60 wide with half.x 0.5 gives 60. A zero half view,
  // as without a camera, would divide by zero and keeps the set height.
  if (half.x > 0 && half.y > 0)
    height_ = std::min({height, (max_.x - min_.x) / 2 / half.x, (max_.y - min_.y) / 2 / half.y});
}

void MinimapCamera::LateUpdate() {
  if (!player) return;
  const eng::Transform& p = player->transform();
  const eng::Vec3 ahead = (view ? view : player)->transform().forward();
  // Zero along +z and 90 degrees along +x, matching the arrow's turn about y.
  const float yaw = std::atan2(ahead.x, ahead.z);
  eng::Vec2 at{p.position().x, p.position().z};
  if (min_.x <= max_.x) at = ClampedViewCentre(at, HalfView(height_), min_, max_);
  transform().SetPosition({at.x, p.position().y + height_, at.y});
  transform().SetRotation(eng::EulerToQuat({90, 0, 0}));
  if (arrow) arrow->transform().SetRotation(eng::EulerToQuat({0, glm::degrees(yaw), 0}));
}

void MinimapCamera::Describe(eng::TypeBuilder<MinimapCamera>& t) {
  t.Field("player", &MinimapCamera::player)
      .Field("view", &MinimapCamera::view)
      .Field("arrow", &MinimapCamera::arrow)
      .Field("level", &MinimapCamera::level)
      .Field("height", &MinimapCamera::height);
}
SF_COMPONENT(MinimapCamera);

}  // namespace game
