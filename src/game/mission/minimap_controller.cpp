/*
 * Shows the stored minimap setting as a picture and flips it on a press: 1 is on, 2 is off, and a
 * 0 becomes 1 at Start.
 */
#include "game/mission/minimap_controller.h"

#include "game/state/pref_keys.h"

namespace game {

void MiniMapController::GiveStartingValue() {
  if (GetPref(keys::kMinimap) == 0) SetPref(keys::kMinimap, 1);
}

void MiniMapController::Start() {
  GiveStartingValue();
}

void MiniMapController::ShowSetting() {
  if (auto* picture = GetComponent<eng::ScreenPicture>())
    picture->SetPicture(GetPref(keys::kMinimap) == 1 ? OnTexture : OffTexture);
}

void MiniMapController::Update() {
  // Read again every frame, so a change made elsewhere shows too.
  ShowSetting();
}

void MiniMapController::OnPointerDown() {
  if (SoundFxOn() && btnClick) {
    if (auto* source = GetComponent<eng::AudioSource>())
      source->PlayOneShot(btnClick);
    else
      eng::audio::PlayClipAtPoint(btnClick, transform().position());
  }
  // Off is stored as 2, not 0, because GiveStartingValue would turn a 0 back on at the next start.
  SetPref(keys::kMinimap, GetPref(keys::kMinimap) == 1 ? 2 : 1);
  ShowSetting();
}

void MiniMapController::Describe(eng::TypeBuilder<MiniMapController>& t) {
  t.Field("OnTexture", &MiniMapController::OnTexture)
      .Field("OffTexture", &MiniMapController::OffTexture)
      .Field("btnClick", &MiniMapController::btnClick);
}
SF_COMPONENT(MiniMapController);

}  // namespace game
