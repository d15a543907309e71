// The small picture buttons of the menus: a link, the weapon box's close
// button, a dialog's cancel button and a picture that lights up once the
// pointer has been over it.
#pragma once

#include <string>

#include "game/menus/picture_button.h"

namespace game {

// Opens `loadURL` in the browser, without a click. The address is either a
// full address ("https://...") or the name of a setting of the build
// ("links.moreGames"), so that the scene need not carry it.
class TextureController2 : public PictureButton {
 public:
  eng::Picture normalTex, hoverTex;
  std::string loadURL;

  TextureController2() : PictureButton({.normal = &normalTex, .hover = &hoverTex}) {}
  static void Describe(eng::TypeBuilder<TextureController2>& t);

 protected:
  void Press() override;
};

// Closes the in-scene weapon box (the button's parent) and gives the player
// back their view and controls.
class closeButton : public PictureButton {
 public:
  eng::Sound btnClick;
  eng::Picture normalTex, hoverTex;
  eng::GameObject* extrastuff = nullptr;
  eng::GameObject* playerobj = nullptr;
  eng::GameObject* weaponcamera = nullptr;

  closeButton() : PictureButton({.normal = &normalTex, .hover = &hoverTex, .click = &btnClick}) {}
  static void Describe(eng::TypeBuilder<closeButton>& t);

 protected:
  void Press() override;
};

// Closes the dialog it sits in: the parent of its object.
class CancelButton : public PictureButton {
 public:
  eng::Picture bgnormalTex, bghoverTex;
  eng::Sound btnClick;

  CancelButton()
      : PictureButton({.normal = &bgnormalTex, .hover = &bghoverTex, .click = &btnClick}) {}
  static void Describe(eng::TypeBuilder<CancelButton>& t);

 protected:
  void Press() override;
};

// Shows `hover` once the pointer enters, and keeps it: nothing puts the
// first picture back.
class textur : public PictureButton {
 public:
  eng::Picture hover;

  textur() : PictureButton({.hover = &hover}) {}
  void OnPointerEnter() override;
  static void Describe(eng::TypeBuilder<textur>& t);

 protected:
  void Press() override {}
};

// The address `loadURL`-style fields stand for: a setting's value when the
// text names a setting, else the text itself.
std::string ResolveAddress(const std::string& addressOrSetting);

}  // namespace game
