#pragma once

#include <string>

#include "platform/engine.h"

namespace game {

// The short notice that progress is not reaching the disk ("Progress could
// not be saved: the disk is full"). It comes up for a few real seconds when
// the store opens without being able to save and again at every failed save;
// the game goes on playing either way. Lives for the whole run.
class SaveNotice : public eng::Component {
 public:
  float showSeconds = 4;  // real seconds, so a paused game still shows it

  void Start() override;
  void Update() override;
  static void Describe(eng::TypeBuilder<SaveNotice>& t);

 private:
  void Show(bool on);
  eng::ScreenText* text_ = nullptr;
  eng::ScreenPicture* background_ = nullptr;
  long failuresSeen_ = -1;
  std::string noticeSeen_;
  double left_ = 0;
};

}  // namespace game
