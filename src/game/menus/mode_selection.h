// The mode-selection panel between the main menu and the level panels:
// three modes, free mode and Back. Every switch shows the loading overlay,
// then the new panel pair, and hides the old pair with the overlay, all in
// the same press; only free mode waits, for its scene.
#pragma once

#include <memory>

#include "platform/engine.h"

namespace game {

class ModeSelection : public eng::Component {
 public:
  // Panel (P) and script object (S) pairs: the script object carries the
  // panel's controller, so showing it enables the controller.
  eng::GameObject* LSP = nullptr;  // level selection of mode 1
  eng::GameObject* LSS = nullptr;
  eng::GameObject* MSP = nullptr;  // this panel
  eng::GameObject* MSS = nullptr;
  eng::GameObject* MMS = nullptr;  // the main menu
  eng::GameObject* MMP = nullptr;
  eng::GameObject* L2 = nullptr;  // level selection of mode 2
  eng::GameObject* P2 = nullptr;
  eng::GameObject* L3 = nullptr;  // level selection of mode 3
  eng::GameObject* P3 = nullptr;
  eng::GameObject* Loading = nullptr;

  void Mode1();
  void CareerModeFun();
  void waitCareer();
  void Mode2();
  void waitMode2();
  void Mode3();
  void waitMode3();
  void FreeModeFun();
  void Back();
  void waitBack();
  static void Describe(eng::TypeBuilder<ModeSelection>& t);

 private:
  eng::Task waitFree();
  std::shared_ptr<eng::scenes::AsyncLoad> freeLoad_;
};

}  // namespace game
