// The weapon shop's display: one weapon at a time with its name, its price
// while not owned, its picture and which of buy, equip or equipped applies.
// Recomputed every frame from the saved keys, so a purchase or an equip
// shows in the next frame. The menu shop and the in-scene weapon box each
// have their own class-wide weapon number.
#pragma once

#include "platform/engine.h"

namespace game {

class GunsDisplay : public eng::Component {
 public:
  eng::ScreenText* gunname = nullptr;
  eng::ScreenText* gunprice = nullptr;
  eng::GameObject* buybutton = nullptr;
  eng::GameObject* equipbutton = nullptr;
  eng::GameObject* equipedbutton = nullptr;
  eng::GameObject* mp5 = nullptr;
  eng::GameObject* m4 = nullptr;
  eng::GameObject* ak47 = nullptr;
  eng::GameObject* shotgun = nullptr;
  eng::GameObject* sniper = nullptr;

  void Start() override;
  void Update() override;
  // The class-wide number of the weapon shown by this kind of display.
  virtual int& Shown() const = 0;
  static void Describe(eng::TypeBuilder<GunsDisplay>& t);

 protected:
  virtual void HideScene() {}

 private:
  eng::GameObject* Model(int n) const;
};

class GunsController : public GunsDisplay {
 public:
  static inline int gunno = 1;
  int& Shown() const override { return gunno; }
  static void Describe(eng::TypeBuilder<GunsController>& t);
};

// The weapon box over a scene with the player: while open it keeps the
// player, the weapon camera and other scene objects out of the way.
class sceneGunsController : public GunsDisplay {
 public:
  static inline int gunno = 1;
  static inline bool weaponbox = false;
  eng::GameObject* weaponcamera = nullptr;
  eng::GameObject* extrastuff = nullptr;
  eng::GameObject* playerobj = nullptr;

  void Start() override;
  void Update() override;
  int& Shown() const override { return gunno; }
  static void Describe(eng::TypeBuilder<sceneGunsController>& t);
};

}  // namespace game
