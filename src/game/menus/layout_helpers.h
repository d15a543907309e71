// Small layout helpers for menu panels: a picture that keeps its designed
// size relative to a 600-pixel-high screen, an object that leaves its parent,
// a panel that fades away and a panel that slides in from a screen edge.
#pragma once

#include "platform/engine.h"

namespace game {

// Resizes its picture every physics step to its designed size scaled by
// screen height / 600, placed at the screen's top-left corner.
class guiTexturescaling : public eng::Component {
 public:
  static constexpr float BASE_WIDTH = 800;
  static constexpr float BASE_HEIGHT = 600;

  eng::ScreenPicture* _guiTextureRef = nullptr;
  float _baseHeightInverted = 1.f / BASE_HEIGHT;
  float _originalPixelInsetWidth = 0;
  float _originalPixelInsetHeight = 0;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  static void Describe(eng::TypeBuilder<guiTexturescaling>& t);
};

// Becomes a root object of the scene when created. Give it the last place
// among its siblings: it leaves the list of children while that list is
// being brought to life.
class nullParent : public eng::Component {
 public:
  void Awake() override;
  static void Describe(eng::TypeBuilder<nullParent>&) {}
};

// Fades its panel out at `fadeSpeed` opacity per second once enabled, then
// hides it.
class UI_FadeOut : public eng::Component {
 public:
  eng::CanvasGroup* canvasGroup = nullptr;
  float fadeSpeed = 0.05f;

  void OnEnable() override;
  void Update() override;
  static void Describe(eng::TypeBuilder<UI_FadeOut>& t);
};

// Slides its panel in from a screen edge each time it is enabled (or
// OpenWindow is called). Positions are the rectangle's offsets in canvas
// units with y growing downwards, so "from the bottom" starts at +H.
class UI_SlideIn : public eng::Component {
 public:
  enum SlideType { FromBottom = 0, FromTop = 1, FromLeft = 2, FromRight = 3 };

  int slideType = FromBottom;
  eng::UIRect* rectObject = nullptr;
  eng::Vec2 anchoredPosition{0.f};
  eng::Vec2 startingPosition{0.f};
  float smooth = 0;  // share of the remaining way covered per frame, eased
  eng::Vec2 tempPosition{0.f};
  float timer = 0;
  float activeFor = 0.5f;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OpenWindow();
  void CloseWindow();
  static void Describe(eng::TypeBuilder<UI_SlideIn>& t);
};

}  // namespace game
