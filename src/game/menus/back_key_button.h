// Beside a screen's Back button (or a dialog's OK or Cancel): the back key
// (Escape, the browser's and the phone's back) presses the button as a
// finger's tap would, so it goes back exactly as the button does, with its
// click and whatever else the button does. Only a button a finger could
// tap answers: on the screen, with nothing drawn over its centre. When
// several could, the one shown last (a dialog over its screen, a screen
// over the menu it opened from) answers, and only that one.
#pragma once

#include "platform/engine.h"

namespace game {

class BackKeyButton : public eng::Component {
 public:
  BackKeyButton();
  ~BackKeyButton() override;
  BackKeyButton(const BackKeyButton&) = delete;
  BackKeyButton& operator=(const BackKeyButton&) = delete;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  // Whether some back button would answer the back key now.
  static bool AnyReady();
  static void Describe(eng::TypeBuilder<BackKeyButton>& t);

 private:
  bool Ready() const;
  void Tap();
};

}  // namespace game
