/*
 * Keeps three stored two-way settings and their buttons in step. Start hands each key its starting
 * value, Update redraws from the stored value, and Press flips that value and shows the result
 * without waiting for the next frame. The stored value is the only state, so the buttons keep no
 * copy that could drift from it.
 */
#include "game/menus/settings_toggles.h"

#include "game/state/pref_keys.h"

namespace game {

// ---------------------------------------------------------------- music

void musicController::Start() {
  InitPref(keys::kMusic, 1);
}

void musicController::Update() {
  // Exactly 1 means on; any other number shows the off picture and silences the music object.
  const bool on = GetPref(keys::kMusic) == 1;
  Show(on ? OnTexture : OffTexture);
  // Every frame, so music switched off stays off whatever else activates it.
  if (bgmusic) bgmusic->SetActive(on);
}

void musicController::Press() {
  // Changes only the setting and the picture; bgmusic follows at the next Update.
  Show(TogglePref(keys::kMusic) == 1 ? OnTexture : OffTexture);
}

void musicController::Describe(eng::TypeBuilder<musicController>& t) {
  t.Field("OnTexture", &musicController::OnTexture)
      .Field("OffTexture", &musicController::OffTexture)
      .Field("bgmusic", &musicController::bgmusic)
      .Field("btnClick", &musicController::btnClick);
}
SF_COMPONENT_WITH_BASE(musicController, PictureButton);

// ---------------------------------------------------------------- sound effects

void soundfxController::Start() {
  InitPref(keys::kSoundFx, 1);
}

void soundfxController::Update() {
  Show(SoundFxOn() ? OnTexture : OffTexture);
}

void soundfxController::Press() {
  // Had the base played the click before this flip, switching on would be silent and switching off
  // would click.
  const bool on = TogglePref(keys::kSoundFx) == 1;
  Show(on ? OnTexture : OffTexture);
  if (on) PlaySound(btnClick, 1);
}

void soundfxController::Describe(eng::TypeBuilder<soundfxController>& t) {
  t.Field("OnTexture", &soundfxController::OnTexture)
      .Field("OffTexture", &soundfxController::OffTexture)
      .Field("btnClick", &soundfxController::btnClick);
}
SF_COMPONENT_WITH_BASE(soundfxController, PictureButton);

// ---------------------------------------------------------------- quality

void graphicsController::Start() {
  // The starting value 2 is not 1, so Update shows LowTexture for it.
  InitPref(keys::kQuality, 2);
}

void graphicsController::Update() {
  Show(GetPref(keys::kQuality) == 1 ? HighTexture : LowTexture);
}

void graphicsController::Press() {
  Show(TogglePref(keys::kQuality) == 1 ? HighTexture : LowTexture);
}

void graphicsController::Describe(eng::TypeBuilder<graphicsController>& t) {
  t.Field("HighTexture", &graphicsController::HighTexture)
      .Field("LowTexture", &graphicsController::LowTexture)
      .Field("btnClick", &graphicsController::btnClick);
}
SF_COMPONENT_WITH_BASE(graphicsController, PictureButton);

}  // namespace game
