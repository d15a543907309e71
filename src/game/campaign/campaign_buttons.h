// The four campaign buttons of the campaign screen. Campaign 1 is always
// open; 2 is sold; 3 is sold or opens once campaign 2 is completed; 4 opens
// only by completing campaign 3.
#pragma once

#include "game/menus/picture_button.h"

namespace game {

class Compaign1Controller : public PictureButton {
 public:
  // The campaign whose level panel the level screen shows, 1 to 4.
  static inline int compaingSelected = 1;

  Compaign1Controller() : PictureButton({}) {}
  void Start() override;
  static void Describe(eng::TypeBuilder<Compaign1Controller>& t);

 protected:
  void Press() override {}
};

class Compaign2Controller : public PictureButton {
 public:
  eng::Picture normalTex;
  eng::Sound btnClick;

  Compaign2Controller() : PictureButton({.click = &btnClick}) {}
  void Awake() override;
  void Start() override;
  static void Describe(eng::TypeBuilder<Compaign2Controller>& t);

 protected:
  bool WantsClick() const override;
  void Press() override;
};

class Compaign3Controller : public PictureButton {
 public:
  eng::Picture normalTex;
  eng::Picture LockedTex;
  eng::Sound btnClick;

  Compaign3Controller() : PictureButton({.click = &btnClick}) {}
  void Awake() override;
  void Start() override;
  void Update() override;
  static void Describe(eng::TypeBuilder<Compaign3Controller>& t);

 protected:
  bool WantsClick() const override;
  void Press() override;
};

// Not for sale and not pressable: it only shows whether campaign 4 is open.
class Compaign4Controller : public eng::Component {
 public:
  eng::Picture normalTex;
  eng::Picture LockedTex;

  void Start() override;
  static void Describe(eng::TypeBuilder<Compaign4Controller>& t);
};

}  // namespace game
