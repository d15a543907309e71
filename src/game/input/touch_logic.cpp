#include "game/input/touch_logic.h"

#include <string>

namespace game {

namespace {
using eng::input::TouchPhase;

// Window pixel (origin top-left) of a touch position (origin bottom-left).
eng::Vec2 ToPixel(eng::Vec2 touch) {
  return {touch.x, float(eng::app::ScreenHeight()) - touch.y};
}
}  // namespace

void TouchLogic::FixedUpdate() {
  if (eng::input::TouchCount() == 0) return;
  auto* picture = GetComponent<eng::ScreenPicture>();
  for (int i = 0; i < eng::input::TouchCount(); ++i) {
    currTouch = i;
    eng::app::Log(std::to_string(i));
    eng::input::Touch touch = eng::input::GetTouch(i);
    // On the picture means on its visible part: a button drawn over the
    // touch-look area takes the touch for itself.
    if (picture && eng::ui::HitTest(ToPixel(touch.position)) == picture) {
      // Each phase is tested afresh: a handler may change what comes next.
      if (eng::input::GetTouch(i).phase == TouchPhase::Began)
        gameObject()->SendMessage("OnTouchBegan");
      if (eng::input::GetTouch(i).phase == TouchPhase::Ended)
        gameObject()->SendMessage("OnTouchEnded");
      if (eng::input::GetTouch(i).phase == TouchPhase::Moved)
        gameObject()->SendMessage("OnTouchMoved");
      if (eng::input::GetTouch(i).phase == TouchPhase::Stationary)
        gameObject()->SendMessage("OnTouchStayed");
    }
    eng::Camera* cam = eng::Camera::Main();
    if (cam) ray = cam->ScreenPointToRay(touch.position);
    const char* own = nullptr;
    const char* hit3d = nullptr;
    switch (touch.phase) {
      case TouchPhase::Began:
        own = "OnTouchBeganAnyWhere", hit3d = "OnTouchBegan3D";
        break;
      case TouchPhase::Moved:
        own = "OnTouchMovedAnywhere", hit3d = "OnTouchMoved3D";
        break;
      case TouchPhase::Stationary:
        own = "OnTouchStayedAnywhere", hit3d = "OnTouchStayed3D";
        break;
      case TouchPhase::Ended:
        own = "OnTouchEndedAnywhere", hit3d = "OnTouchEnded3D";
        break;
      case TouchPhase::Canceled:
        break;
    }
    if (!own) continue;
    gameObject()->SendMessage(own);
    if (!cam) continue;
    if (auto hit = eng::physics::Raycast(ray)) {
      rayHitInfo = *hit;
      if (hit->gameObject) hit->gameObject->SendMessage(hit3d);
    }
  }
}

void TouchLogic::Describe(eng::TypeBuilder<TouchLogic>& t) {
  t.Field("touch2Watch", &TouchLogic::touch2Watch).Shared("currTouch", &TouchLogic::currTouch);
}
SF_COMPONENT(TouchLogic);

}  // namespace game
