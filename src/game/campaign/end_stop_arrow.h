// A browse arrow that stops at the end of its range: there it shows its
// "last" picture, under the pointer too, and a press only clicks. Used by
// the level screen's page arrows and the weapon shop's arrows.
#pragma once

#include "game/menus/picture_button.h"

namespace game {

class EndStopArrow : public PictureButton {
 public:
  eng::Sound btnClick;
  eng::Picture bgnormalTex;
  eng::Picture bghoverTex;
  eng::Picture lastTex;
  // Set while the arrow is at its end, so the normal picture comes back
  // exactly once after leaving it and a hover picture is not overwritten.
  bool onetime = true;

  EndStopArrow() : PictureButton({.click = &btnClick}) {}
  void Awake() override;
  void Update() override;
  void OnPointerEnter() override;
  void OnPointerExit() override;
  static void Describe(eng::TypeBuilder<EndStopArrow>& t);

 protected:
  virtual bool AtEnd() const = 0;
  // The move the press makes; nothing at the end.
  virtual void Step() = 0;
  void Press() override { Step(); }
};

}  // namespace game
