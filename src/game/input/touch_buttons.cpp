/*
 * Turns touches into the button flags of a ShooterInput. Start settles which input is written, and
 * Update then goes through the frame's touches in order, so a later touch in the list can
 * overwrite what an earlier one set.
 */
#include "game/input/touch_buttons.h"

namespace game {

namespace {
using eng::input::TouchPhase;

bool On(const eng::ScreenPicture* picture, eng::Vec2 touch) {
  // Touch positions count y upwards from the bottom edge, the picture test downwards from the top:
  // on a screen 600 pixels high a touch at y 100 is tested at y 500.
  eng::Vec2 pixel{touch.x, float(eng::app::ScreenHeight()) - touch.y};
  return picture && picture->HitTest(pixel);
}
}  // namespace

void TouchButtons::Start() {
  if (!input) input = GetComponent<shooter::ShooterInput>();
}

void TouchButtons::Update() {
  // Without touches the flags keep their last values.
  if (!input || eng::input::TouchCount() == 0) return;
  shooter::ShooterInput& in = *input;
  for (const eng::input::Touch& t : eng::input::Touches()) {
    const bool began = t.phase == TouchPhase::Began;
    const bool ended = t.phase == TouchPhase::Ended;
    if (began && On(in.firebtn_GUI, t.position))
      in.fireHold = true;
    else if (ended)
      in.fireHold = false;
    if (began && On(in.zoombtn_GUI, t.position))
      in.zoomHold = true;
    else if (ended)
      in.zoomHold = false;
    if (began && On(in.switchbtn_GUI, t.position))
      in.mouseWheel = 0.1f;
    else if (ended)
      in.mouseWheel = 0;
    if (began && On(in.reloadbtn_GUI, t.position))
      in.reloadPress = true;
    else if (ended && On(in.reloadbtn_GUI, t.position))
      in.reloadPress = false;
    if (began && On(in.jumpbtn_GUI, t.position))
      in.jumpPress = true;
    else if (ended)
      in.jumpPress = false;
  }
}

void TouchButtons::Describe(eng::TypeBuilder<TouchButtons>& t) {
  t.Field("input", &TouchButtons::input);
}
SF_COMPONENT(TouchButtons);

}  // namespace game
