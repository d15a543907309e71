#include "game/utilities/screen_edge_marker.h"

#include <algorithm>
#include <cmath>

namespace game {

eng::Vec2 KeepClear(eng::Vec2 at, eng::Vec2 half, eng::Vec2 towards,
                    const std::vector<eng::Rect>& clear) {
  constexpr float kGap = 4;  // canvas units between the marker and what it keeps clear of
  auto inside = [](eng::Vec2 p, const eng::Rect& r) {
    return p.x > r.x && p.x < r.x + r.w && p.y > r.y && p.y < r.y + r.h;
  };
  // Leaving one rectangle can put the marker on another nearer the middle;
  // each pass clears at least one, so as many passes as rectangles do.
  for (size_t pass = 0; pass < clear.size(); ++pass) {
    bool moved = false;
    for (const eng::Rect& r : clear) {
      const eng::Rect grown{r.x - half.x - kGap, r.y - half.y - kGap, r.w + 2 * (half.x + kGap),
                            r.h + 2 * (half.y + kGap)};
      if (!inside(at, grown) || inside(towards, grown)) continue;
      // The first side of the grown rectangle the line to the middle crosses.
      const eng::Vec2 d = towards - at;
      float t = 1;
      if (d.x > 0) t = std::min(t, (grown.x + grown.w - at.x) / d.x);
      if (d.x < 0) t = std::min(t, (grown.x - at.x) / d.x);
      if (d.y > 0) t = std::min(t, (grown.y + grown.h - at.y) / d.y);
      if (d.y < 0) t = std::min(t, (grown.y - at.y) / d.y);
      at += d * t;
      moved = true;
    }
    if (!moved) break;
  }
  return at;
}

void ScreenEdgeMarker::LateUpdate() {
  eng::Camera* cam = eng::Camera::Main();
  auto* rect = GetComponent<eng::UIRect>();
  if (!cam || !target || !rect) return;
  // The point in the camera's own frame: x right, y up, z ahead.
  eng::Vec3 world = target->transform().position() + offset;
  eng::Vec3 local =
      glm::inverse(cam->transform().rotation()) * (world - cam->transform().position());
  const float W = eng::kCanvasWidth, H = eng::kCanvasHeight;
  const float aspect =
      float(eng::app::ScreenWidth()) / float(std::max(1, eng::app::ScreenHeight()));
  const float t = std::tan(glm::radians(cam->fieldOfView) * 0.5f);
  eng::Vec2 ndc;
  if (local.z > 0.01f) {
    ndc = {local.x / (local.z * t * aspect), local.y / (local.z * t)};
  } else {
    // Behind the camera: push it to the edge on the side it lies.
    eng::Vec2 side{local.x, local.y};
    if (glm::length(side) < 1e-4f) side = {0, -1};
    ndc = glm::normalize(side) * 10.f;
  }
  eng::Vec2 canvas{(ndc.x * 0.5f + 0.5f) * W, (0.5f - ndc.y * 0.5f) * H};
  const float left = margin, right = W - margin, top = margin, bottom = H - margin;
  atEdge = local.z <= 0.01f || canvas.x < left || canvas.x > right || canvas.y < top ||
           canvas.y > bottom;
  if (atEdge) {
    // Along the line from the centre towards the point, to the inset edge.
    eng::Vec2 centre{W * 0.5f, H * 0.5f};
    eng::Vec2 d = canvas - centre;
    float sx = d.x != 0 ? (d.x > 0 ? right - centre.x : left - centre.x) / d.x : 1e9f;
    float sy = d.y != 0 ? (d.y > 0 ? bottom - centre.y : top - centre.y) / d.y : 1e9f;
    canvas = centre + d * std::min({sx, sy, 1.f});
  }
  if (!keepClear.empty())
    canvas = KeepClear(canvas, rect->size * 0.5f, {W * 0.5f, H * 0.5f}, keepClear);
  // Placed from the canvas's top-left corner whatever the rect's anchor.
  rect->anchor = {0, 0};
  rect->pos = canvas;
}

void ScreenEdgeMarker::Describe(eng::TypeBuilder<ScreenEdgeMarker>& t) {
  t.Field("target", &ScreenEdgeMarker::target)
      .Field("offset", &ScreenEdgeMarker::offset)
      .Field("margin", &ScreenEdgeMarker::margin)
      .Field("atEdge", &ScreenEdgeMarker::atEdge);
}
SF_COMPONENT(ScreenEdgeMarker);

}  // namespace game
