// The shop's buy and equip buttons, each in a menu-shop and a weapon-box
// variant that differ in whose weapon number they read.
#pragma once

#include "game/menus/picture_button.h"

namespace game {

class WeaponBuyButton : public PictureButton {
 public:
  eng::Sound btnClick;
  eng::Picture normalTex;
  eng::Picture hoverTex;
  eng::GameObject* insufficientbox = nullptr;

  WeaponBuyButton()
      : PictureButton({.normal = &normalTex, .hover = &hoverTex, .click = &btnClick}) {}
  void Start() override;
  static void Describe(eng::TypeBuilder<WeaponBuyButton>& t);

 protected:
  virtual int Gunno() const = 0;
  void Press() override;
};

class BuyWeaponButton : public WeaponBuyButton {
 public:
  static void Describe(eng::TypeBuilder<BuyWeaponButton>&) {}

 protected:
  int Gunno() const override;
};

class sceneBuyButton : public WeaponBuyButton {
 public:
  static void Describe(eng::TypeBuilder<sceneBuyButton>&) {}

 protected:
  int Gunno() const override;
};

class WeaponEquipButton : public PictureButton {
 public:
  eng::Sound btnClick;
  eng::Picture normalTex;
  eng::Picture hoverTex;

  WeaponEquipButton()
      : PictureButton({.normal = &normalTex, .hover = &hoverTex, .click = &btnClick}) {}
  static void Describe(eng::TypeBuilder<WeaponEquipButton>& t);
};

// Equips without asking about ownership: the display only shows it for an
// owned weapon.
class EquipButton : public WeaponEquipButton {
 public:
  static void Describe(eng::TypeBuilder<EquipButton>&) {}

 protected:
  void Press() override;
};

}  // namespace game
