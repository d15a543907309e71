/*
 * Handles the pointer for the buttons derived from it. The wiring holds addresses of the derived
 * button's fields, so each event reads the picture or sound the field holds at that moment, and a
 * null address turns that reaction off.
 */
#include "game/menus/picture_button.h"

#include "game/state/pref_keys.h"

namespace game {

void PictureButton::OnPointerEnter() {
  if (wiring_.hover) Show(*wiring_.hover);
}

void PictureButton::OnPointerExit() {
  if (wiring_.normal) Show(*wiring_.normal);
}

void PictureButton::OnPointerDown() {
  // The sound setting is read before Press(), so a button that changes it is judged by the old
  // value.
  if (wiring_.click && WantsClick() && (wiring_.rule == ClickRule::Always || SoundFxOn()))
    PlaySound(*wiring_.click, wiring_.volume);
  Press();
}

void PictureButton::Show(eng::Picture p) const {
  if (auto* pic = picture()) pic->SetPicture(p);
}

void PictureButton::PlaySound(eng::Sound sound, float volume) const {
  if (auto* audio = GetComponent<eng::AudioSource>()) {
    audio->PlayOneShot(sound, volume);
  } else if (!warnedNoAudio_) {
    // A scene fault, but not one worth stopping the menu for.
    warnedNoAudio_ = true;
    // Logged once per button, however often it is pressed.
    eng::app::LogWarning(gameObject()->Path() + ": " + type().name +
                         " has a click but no AudioSource on its object");
  }
}

void PictureButton::Describe(eng::TypeBuilder<PictureButton>& t) {
  t.Method("OnPointerEnter", &PictureButton::OnPointerEnter)
      .Method("OnPointerExit", &PictureButton::OnPointerExit)
      .Method("OnPointerDown", &PictureButton::OnPointerDown);
}
SF_COMPONENT(PictureButton);

}  // namespace game
