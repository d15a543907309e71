#include "game/utilities/screen_edge_marker.h"

#include <algorithm>
#include <cmath>

namespace game {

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
