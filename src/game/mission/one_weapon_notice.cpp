#include "game/mission/one_weapon_notice.h"

#include "game/mission/gui_controller.h"
#include "game/state/pref_keys.h"
#include "platform/shooter.h"

namespace game {

void OneWeaponNotice::Start() {
  noticeShown = false;
  refusals = 0;
}

void OneWeaponNotice::Update() {
  // The player's rig may start after the HUD.
  if (!set_)
    if (eng::GameObject* p = eng::FindWithTag("Player"))
      if (auto* player = p->GetComponent<shooter::ShooterPlayer>()) set_ = player->weaponSet;
  if (!set_ || !set_->input) return;
  const double now = eng::time::Time();
  // The weapon set acts on the press, not on the hold: so does the notice.
  const float wheel = set_->input->mouseWheel;
  const bool pressed = wheel != 0 && !wheelHeld_;
  wheelHeld_ = wheel != 0;
  const bool playing = !(set_->player && set_->player->dead) && GUI_Controller::resume;
  if (pressed && playing && set_->NextOwned(wheel > 0 ? 1 : -1) == set_->currentWeapon) {
    ++refusals;
    shownUntil_ = now + seconds;
    if (SoundFxOn())
      if (auto* audio = GetComponent<eng::AudioSource>())
        audio->PlayOneShot(refusedSound, refusedVolume);
  }
  noticeShown = now < shownUntil_;
}

void OneWeaponNotice::OnGUI() {
  if (!noticeShown || !GUI_Controller::resume) return;
  const float w = float(eng::app::ScreenWidth()), h = float(eng::app::ScreenHeight());
  eng::gui::Style style;
  style.fontSize = h * 0.036f;
  style.bold = true;
  style.color = {1.f, 0.75f, 0.3f, 1.f};
  // Below the crosshair, clear of the hit marker and the hurt arcs.
  eng::gui::Label({w * 0.15f, h * 0.64f, w * 0.7f, h * 0.06f}, text, style);
}

void OneWeaponNotice::Describe(eng::TypeBuilder<OneWeaponNotice>& t) {
  t.Field("text", &OneWeaponNotice::text)
      .Field("refusedSound", &OneWeaponNotice::refusedSound)
      .Field("refusedVolume", &OneWeaponNotice::refusedVolume)
      .Field("seconds", &OneWeaponNotice::seconds)
      .Field("noticeShown", &OneWeaponNotice::noticeShown)
      .Field("refusals", &OneWeaponNotice::refusals);
}
SF_COMPONENT(OneWeaponNotice);

}  // namespace game
