/*
 * Four independent components that adjust a menu object by themselves once the engine wakes or
 * enables it. The scaling and sliding ones first record the designed size or place and then work
 * from that record in their updates. The fading and sliding ones start over each time they are
 * enabled.
 */
#include "game/menus/layout_helpers.h"

namespace game {

// ---------------------------------------------------------------- guiTexturescaling

void guiTexturescaling::Awake() {
  _guiTextureRef = GetComponent<eng::ScreenPicture>();
}

// The size is taken once, before the first resize, so every later step scales the designed size
// and not the result of the step before.
void guiTexturescaling::Start() {
  if (!_guiTextureRef) return;
  eng::Rect r = _guiTextureRef->PixelRect();
  _originalPixelInsetWidth = r.w;
  _originalPixelInsetHeight = r.h;
}

void guiTexturescaling::FixedUpdate() {
  if (!_guiTextureRef) return;
  // At a height of 900 the factor is 900 / 600 = 1.5, so a picture designed as 200 by 100 becomes
  // 300 by 150. Width follows the height too, which keeps the picture's proportions.
  const float k = float(eng::app::ScreenHeight()) * _baseHeightInverted;
  _guiTextureRef->SetPixelRect({0, 0, k * _originalPixelInsetWidth, k * _originalPixelInsetHeight});
}

void guiTexturescaling::Describe(eng::TypeBuilder<guiTexturescaling>& t) {
  t.Field("_guiTextureRef", &guiTexturescaling::_guiTextureRef)
      .Field("_baseHeightInverted", &guiTexturescaling::_baseHeightInverted)
      .Field("_originalPixelInsetWidth", &guiTexturescaling::_originalPixelInsetWidth)
      .Field("_originalPixelInsetHeight", &guiTexturescaling::_originalPixelInsetHeight);
}
SF_COMPONENT(guiTexturescaling);

// ---------------------------------------------------------------- nullParent

void nullParent::Awake() {
  gameObject()->DetachFromParent();
}
SF_COMPONENT(nullParent);

// ---------------------------------------------------------------- UI_FadeOut

void UI_FadeOut::OnEnable() {
  if (!canvasGroup) canvasGroup = GetComponent<eng::CanvasGroup>();
  // A panel that faded out earlier would otherwise come back invisible and be hidden again at
  // once.
  if (canvasGroup) canvasGroup->alpha = 1;
}

void UI_FadeOut::Update() {
  if (!canvasGroup) return;
  // At the default speed of 0.05 a full fade takes about 20 seconds. The last step may go slightly
  // below zero; the next frame then hides the object.
  if (canvasGroup->alpha >= 0.001f)
    canvasGroup->alpha -= fadeSpeed * eng::time::DeltaTime();
  else
    gameObject()->SetActive(false);
}

void UI_FadeOut::Describe(eng::TypeBuilder<UI_FadeOut>& t) {
  t.Field("canvasGroup", &UI_FadeOut::canvasGroup).Field("fadeSpeed", &UI_FadeOut::fadeSpeed);
}
SF_COMPONENT(UI_FadeOut);

// ---------------------------------------------------------------- UI_SlideIn

void UI_SlideIn::Awake() {
  rectObject = GetComponent<eng::UIRect>();
  // The place set in the scene becomes the target, so it has to be read before OpenWindow moves
  // the rectangle.
  if (rectObject) startingPosition = anchoredPosition = rectObject->pos;
}

void UI_SlideIn::OnEnable() {
  OpenWindow();
}

// The offset goes onto where the panel is now, not onto its target.
void UI_SlideIn::OpenWindow() {
  timer = 0;
  const float w = float(eng::app::ScreenWidth()), h = float(eng::app::ScreenHeight());
  switch (slideType) {
    case FromBottom:
      // With a height of 800 and a panel resting at y 100, the slide starts at y 700 and runs back
      // up to 100.
      startingPosition.y = h - startingPosition.y;
      break;
    case FromTop:
      startingPosition.y = -h + startingPosition.y;
      break;
    case FromLeft:
      startingPosition.x = -w - startingPosition.x;
      break;
    case FromRight:
      startingPosition.x = w + startingPosition.x;
      break;
    default:
      break;
  }
  if (rectObject) rectObject->pos = startingPosition;
}

void UI_SlideIn::Update() {
  // The slide ends by time, not by arrival, and only OpenWindow sets the timer back to zero.
  if (timer >= activeFor) return;
  timer += eng::time::DeltaTime();
  // Each frame starts from the place the last one reached, so the steps shrink: if half the way is
  // covered per frame, 600 units left become 300, then 150. The pace therefore follows the frame
  // rate.
  if (slideType == FromLeft || slideType == FromRight)
    startingPosition.x = eng::SmoothStep(startingPosition.x, anchoredPosition.x, smooth);
  else
    startingPosition.y = eng::SmoothStep(startingPosition.y, anchoredPosition.y, smooth);
  if (rectObject) rectObject->pos = startingPosition;
}

// Only the target moves: the panel follows while its opening time lasts.
void UI_SlideIn::CloseWindow() {
  anchoredPosition.y = -1.25f * float(eng::app::ScreenHeight());
}

void UI_SlideIn::Describe(eng::TypeBuilder<UI_SlideIn>& t) {
  t.Field("slideType", &UI_SlideIn::slideType)
      .Field("rectObject", &UI_SlideIn::rectObject)
      .Field("anchoredPosition", &UI_SlideIn::anchoredPosition)
      .Field("startingPosition", &UI_SlideIn::startingPosition)
      .Field("smooth", &UI_SlideIn::smooth)
      .Field("tempPosition", &UI_SlideIn::tempPosition)
      .Field("timer", &UI_SlideIn::timer)
      .Field("activeFor", &UI_SlideIn::activeFor)
      .Method("OpenWindow", &UI_SlideIn::OpenWindow)
      .Method("CloseWindow", &UI_SlideIn::CloseWindow);
}
SF_COMPONENT(UI_SlideIn);

}  // namespace game
