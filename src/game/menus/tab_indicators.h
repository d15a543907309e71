// The marks under the tab buttons: each shows its active picture while its
// tab is the open one.
#pragma once

#include "platform/engine.h"

namespace game {

class TabIndicator : public eng::Component {
 public:
  eng::Picture activetexture, normaltexture;

  void Update() override;
  static void Describe(eng::TypeBuilder<TabIndicator>& t);

 protected:
  virtual int tab() const = 0;  // the TextureController.texturestate it lights up for
};

class playActive : public TabIndicator {
 public:
  static void Describe(eng::TypeBuilder<playActive>&) {}

 protected:
  int tab() const override { return 1; }
};

class settingactive : public TabIndicator {
 public:
  static void Describe(eng::TypeBuilder<settingactive>&) {}

 protected:
  int tab() const override { return 2; }
};

class weaponActive : public TabIndicator {
 public:
  static void Describe(eng::TypeBuilder<weaponActive>&) {}

 protected:
  int tab() const override { return 3; }
};

}  // namespace game
