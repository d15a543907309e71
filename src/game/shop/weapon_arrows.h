// The shop's browse arrows: the MP5 is the left end, the Sniper the right.
#pragma once

#include "game/campaign/end_stop_arrow.h"

namespace game {

// The menu shop's arrows move GunsController's weapon, the weapon box's
// arrows sceneGunsController's.
class WeaponArrow : public EndStopArrow {
 public:
  static void Describe(eng::TypeBuilder<WeaponArrow>&) {}

 protected:
  virtual int& Gunno() const = 0;
};

class WeaponLeftArrow : public WeaponArrow {
 public:
  static void Describe(eng::TypeBuilder<WeaponLeftArrow>&) {}

 protected:
  bool AtEnd() const override;
  void Step() override;
};

class WeaponRightArrow : public WeaponArrow {
 public:
  static void Describe(eng::TypeBuilder<WeaponRightArrow>&) {}

 protected:
  bool AtEnd() const override;
  void Step() override;
};

class weaponLeftButton : public WeaponLeftArrow {
 public:
  static void Describe(eng::TypeBuilder<weaponLeftButton>&) {}

 protected:
  int& Gunno() const override;
};

class weaponRightButton : public WeaponRightArrow {
 public:
  static void Describe(eng::TypeBuilder<weaponRightButton>&) {}

 protected:
  int& Gunno() const override;
};

class sceneWeapongLeft : public WeaponLeftArrow {
 public:
  static void Describe(eng::TypeBuilder<sceneWeapongLeft>&) {}

 protected:
  int& Gunno() const override;
};

class sceneWeapongRight : public WeaponRightArrow {
 public:
  static void Describe(eng::TypeBuilder<sceneWeapongRight>&) {}

 protected:
  int& Gunno() const override;
};

}  // namespace game
