// The shared behaviour of the menus' picture buttons: a screen picture that
// swaps to its hover picture while the pointer is over it, clicks when
// pressed and then does its own thing.
//
// A member keeps its pictures and click under its own field names and tells
// the base where they are, once, in its constructor:
//
//   class MissionUnlock : public game::PictureButton {
//    public:
//     eng::Picture bgnormalTex, bghoverTex;
//     eng::Sound btnClick;
//     MissionUnlock()
//         : PictureButton({.normal = &bgnormalTex, .hover = &bghoverTex, .click = &btnClick}) {}
//     static void Describe(eng::TypeBuilder<MissionUnlock>& t) {
//       t.Field("bgnormalTex", &MissionUnlock::bgnormalTex)
//           .Field("bghoverTex", &MissionUnlock::bghoverTex)
//           .Field("btnClick", &MissionUnlock::btnClick);
//     }
//    protected:
//     void Press() override;  // buy the campaign
//   };
//   SF_COMPONENT_WITH_BASE(MissionUnlock, game::PictureButton);   // in the .cpp
//
// Defaults: a click gated by "soundfx" at volume 0.3. Leave `normal` or
// `hover` null where the member has no such swap (toggles, level buttons);
// leave `click` null where it never clicks. The object needs a ScreenPicture
// (which receives the pointer) and, when the member clicks, an AudioSource.
#pragma once

#include "platform/engine.h"

namespace game {

class PictureButton : public eng::Component {
 public:
  enum class ClickRule {
    Gated,   // only while "soundfx" reads exactly 1
    Always,  // whatever the setting says
  };

  struct Wiring {
    eng::Picture* normal = nullptr;  // shown on pointer exit
    eng::Picture* hover = nullptr;   // shown on pointer enter
    eng::Sound* click = nullptr;     // played on press, before the action
    ClickRule rule = ClickRule::Gated;
    float volume = 0.3f;  // factor on the object's audio source; 1 is the clip's own volume
  };

  PictureButton(const PictureButton&) = delete;  // the wiring points into this object
  PictureButton& operator=(const PictureButton&) = delete;

  void OnPointerEnter() override;
  void OnPointerExit() override;
  // The press acts at once, on the way down; the release does not matter.
  void OnPointerDown() override;

  static void Describe(eng::TypeBuilder<PictureButton>& t);

 protected:
  explicit PictureButton(Wiring wiring) : wiring_(wiring) {}

  // The member's own action, after the click.
  virtual void Press() = 0;
  // Whether this press clicks at all (before the sound setting is asked).
  virtual bool WantsClick() const { return true; }

  // Puts `picture` on the object's screen picture.
  void Show(eng::Picture picture) const;
  // Plays `sound` once on the object's audio source, ungated.
  void PlaySound(eng::Sound sound, float volume) const;
  eng::ScreenPicture* picture() const { return GetComponent<eng::ScreenPicture>(); }

 private:
  Wiring wiring_;
  mutable bool warnedNoAudio_ = false;
};

}  // namespace game
