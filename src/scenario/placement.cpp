/*
 * Projects an object to window pixels, decides whether it counts as on screen, and words the
 * outcome for messages from that same result.
 */
#include "scenario/placement.h"

#include "platform/app.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "scenario/compare.h"

namespace scenario {

ScreenPlace PlaceOnScreen(const eng::GameObject& o) {
  ScreenPlace place;
  const float W = float(eng::app::ScreenWidth()), H = float(eng::app::ScreenHeight());
  if (auto* rect = o.GetComponent<eng::UIRect>()) {
    eng::Rect r = rect->PixelRect();
    place.camera = place.ahead = true;
    place.pixel = r.Center();
    // A partial overlap is enough, but the comparisons are strict: a rectangle that ends exactly
    // at x 0 is off the screen.
    place.onScreen = r.x < W && r.x + r.w > 0 && r.y < H && r.y + r.h > 0;
    return place;
  }
  eng::Camera* cam = eng::Camera::Main();
  if (!cam) return place;
  place.camera = true;
  eng::Vec3 p = cam->WorldToScreenPoint(o.transform().position());
  place.ahead = p.z > cam->nearClip;
  // The projected y counts up from the bottom and `pixel` down from the top: in a window 600 high,
  // 100 becomes 500.
  place.pixel = {p.x, H - p.y};
  const float x0 = W * cam->viewportPos.x, y0 = H * cam->viewportPos.y;
  const float x1 = x0 + W * cam->viewportSize.x, y1 = y0 + H * cam->viewportSize.y;
  place.onScreen = place.ahead && place.pixel.x >= x0 && place.pixel.x <= x1 &&
                   place.pixel.y >= y0 && place.pixel.y <= y1;
  return place;
}

std::string ShowPoint(eng::Vec3 p) {
  return ShowNumber(p.x) + " " + ShowNumber(p.y) + " " + ShowNumber(p.z);
}

std::string DescribePlace(const eng::GameObject& o) {
  ScreenPlace s = PlaceOnScreen(o);
  // The camera is tested first because `ahead` is false without one too.
  std::string screen = !s.camera  ? "no main camera"
                       : !s.ahead ? "behind the camera"
                                  : "screen " + ShowNumber(s.pixel.x) + " " +
                                        ShowNumber(s.pixel.y) + (s.onScreen ? "" : " (off-screen)");
  return "world " + ShowPoint(o.transform().position()) + ", " + screen;
}

}  // namespace scenario
