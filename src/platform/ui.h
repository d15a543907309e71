// Screen-space pictures and texts. They are laid out on a reference canvas
// (1280 x 800 by default) that is stretched to the window, so a scene is
// written once for every screen size.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"

namespace eng {

constexpr float kCanvasWidth = 1280;
constexpr float kCanvasHeight = 800;

// Where an element sits: `anchor` is a point of the parent's rectangle (0..1,
// top-left origin), `pos` the offset of the element's pivot from it in canvas
// units, `size` its size. The parent is the nearest ancestor with a UIRect,
// else the whole canvas.
class UIRect final : public Component {
 public:
  Vec2 anchor{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 pos{0.f};
  Vec2 size{100.f, 100.f};
  bool stretch = false;  // fill the parent's rectangle (pos and size ignored)

  Rect CanvasRect() const;  // in canvas units
  Rect PixelRect() const;   // in window pixels, origin top-left
  void SetPixelRect(Rect pixels);
  static void Describe(TypeBuilder<UIRect>& t);
};

// Multiplies the opacity of every element below it; blocks pointer events
// of its elements while `blocksRaycasts` is false.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool blocksRaycasts = true;
  static void Describe(TypeBuilder<CanvasGroup>& t);
};

class ScreenPicture final : public Component {
 public:
  Picture picture;
  Rgba color{1, 1, 1, 1};
  int order = 0;              // draw order among siblings' subtrees; higher on top
  bool raycastTarget = true;  // takes pointer events and hides what is under it
  bool preserveAspect = false;
  ScreenPicture();
  ~ScreenPicture() override;
  // Not drawn, yet taking touches as ever: the touch controls put away while
  // the player uses the keyboard and mouse. Set by code, never in a scene.
  bool unseen = false;

  void SetPicture(Picture p) { picture = p; }
  UIRect* rect() const;
  Rect PixelRect() const;
  void SetPixelRect(Rect r);
  float EffectiveAlpha() const;  // own alpha times every enclosing group's
  bool HitTest(Vec2 pixelTopLeft) const;
  void Awake() override;
  static void Describe(TypeBuilder<ScreenPicture>& t);
};

class ScreenText : public Component {
 public:
  std::string text;
  float fontSize = 28;  // canvas units
  Rgba color{1, 1, 1, 1};
  int align = 4;  // 0..8 row-major, 4 = centre
  bool bold = false;
  int order = 0;

  ScreenText();
  ~ScreenText() override;
  void SetText(std::string t) { text = std::move(t); }
  void Awake() override;
  static void Describe(TypeBuilder<ScreenText>& t);
};

// One thing a standard button does when pressed.
struct ButtonAction {
  enum class Kind { Call, Show, Hide } kind = Kind::Call;
  GameObject* target = nullptr;
  std::string component;  // type name of the component to call
  std::string method;
  Value arg;  // none, int or text
};

struct ActionList {
  std::vector<ButtonAction> actions;
  void Run() const;
};

// The engine's standard clickable button: a completed press (down and up
// on it) runs its actions in order.
class Button : public Component {
 public:
  ActionList onClick;
  bool interactable = true;
  Picture hoverPicture;  // optional: shown while a pointer is over the button

  void OnPointerEnter() override;
  void OnPointerExit() override;
  void OnPointerClick() override;
  // A click that hides the button (a panel swap) leaves no pointer to exit
  // it: it takes its normal look back as it goes.
  void OnDisable() override;
  void Press();  // runs the actions as a click does
  static void Describe(TypeBuilder<Button>& t);

 private:
  Picture normal_;
  bool hovering_ = false;
};

// Marks a hidden part of a scene that will show while the scene runs (a
// briefing panel, the play HUD, a pain flash): its pictures and texts are
// made while it is hidden, a slice a frame, so that the frame it appears in
// does not rasterize them. With `once` only until it first shows (a panel
// that is shown a single time need not keep its textures afterwards).
class ShownAhead final : public Component {
 public:
  ShownAhead();
  ~ShownAhead() override;
  bool once = false;
  bool shown() const { return shown_; }
  void OnEnable() override { shown_ = true; }
  // Every one there is, in the order they were made: a frame looks them up
  // here rather than walking the whole scene.
  static const std::vector<ShownAhead*>& All();
  static void Describe(TypeBuilder<ShownAhead>& t);

 private:
  bool shown_ = false;
};

// A component that puts pictures on objects it makes as it runs (a map's
// dots) names them, with their size in canvas units, so that a hidden part
// of the scene marked ShownAhead has them made before it shows.
class MakesPictures {
 public:
  struct Made {
    Picture picture;
    Vec2 size;
  };
  virtual void PicturesItMakes(std::vector<Made>& out) const = 0;

 protected:
  ~MakesPictures() = default;
};

namespace ui {
// The topmost element that takes pointer events at a window pixel (origin
// top-left), or null.
ScreenPicture* HitTest(Vec2 pixel);

// What the overlay draws, bottom first: every live picture and text that
// shows (some opacity left, a text not empty) with its window rectangle.
struct Drawn {
  Component* component;  // a ScreenPicture or a ScreenText
  Rect pixels;           // origin top-left
  float alpha;           // its own opacity times every enclosing group's
};
std::vector<Drawn> DrawnInOrder();
}  // namespace ui

}  // namespace eng
