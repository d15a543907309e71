// The three toggles of the settings panel. Each shows the stored value of
// its key every frame, so a value written elsewhere (the main menu switches
// music and sound effects back on) shows at once. None has a hover picture.
//
// The order of click and flip differs, and it is audible: music and quality
// click first, gated by the sound setting as it was before the press; the
// sound-effects toggle flips first and clicks only when it has just switched
// sound effects on.
#pragma once

#include "game/menus/picture_button.h"

namespace game {

class musicController : public PictureButton {
 public:
  eng::Picture OnTexture, OffTexture;
  eng::GameObject* bgmusic = nullptr;  // plays the menu music while active
  eng::Sound btnClick;

  musicController() : PictureButton({.click = &btnClick, .volume = 1}) {}
  void Start() override;
  void Update() override;
  static void Describe(eng::TypeBuilder<musicController>& t);

 protected:
  void Press() override;
};

class soundfxController : public PictureButton {
 public:
  eng::Picture OnTexture, OffTexture;
  eng::Sound btnClick;

  soundfxController() : PictureButton({}) {}  // clicks itself, after the flip
  void Start() override;
  void Update() override;
  static void Describe(eng::TypeBuilder<soundfxController>& t);

 protected:
  void Press() override;
};

// "Quality" is only recorded and shown; nothing in the game renders by it.
class graphicsController : public PictureButton {
 public:
  eng::Picture HighTexture, LowTexture;
  eng::Sound btnClick;

  graphicsController() : PictureButton({.click = &btnClick, .volume = 1}) {}
  void Start() override;
  void Update() override;
  static void Describe(eng::TypeBuilder<graphicsController>& t);

 protected:
  void Press() override;
};

}  // namespace game
