// The shipped data: other files and the game refer to these names, so a
// rename or a broken entry must show up here rather than as a blank button.
#include <gtest/gtest.h>

#include "runtime/assets/catalogue.h"
#include "runtime/assets/raster.h"

namespace eng {
namespace {

// The catalogue is loaded once for the suite and shared through a static pointer, because
// SetUpTestSuite runs without a fixture object. Tests should only read from it, since a change
// made by one would be seen by the next.
class ShippedData : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    cat = new AssetCatalogue;
    // SF_ASSETS_DIR is joined to the file names by the preprocessor's string pasting, so it must
    // expand to a string literal.
    cat->LoadFiles({SF_ASSETS_DIR "/ui_common.json", SF_ASSETS_DIR "/sounds.json"});
  }
  static void TearDownTestSuite() { delete cat; }
  static AssetCatalogue* cat;
};
AssetCatalogue* ShippedData::cat = nullptr;

TEST_F(ShippedData, HasThePicturesTheGameNames) {
  // EXPECT rather than ASSERT lets one run list all the missing names.
  for (const char* name : {"btn",
                           "btn_hover",
                           "btn_pressed",
                           "btn_primary",
                           "btn_primary_hover",
                           "panel",
                           "dialog_frame",
                           "lock_overlay",
                           "arrow_left",
                           "arrow_right",
                           "close_x",
                           "toggle_music_on",
                           "toggle_music_off",
                           "toggle_sound_on",
                           "toggle_sound_off",
                           "toggle_minimap_on",
                           "toggle_minimap_off",
                           "toggle_quality_high",
                           "toggle_quality_low",
                           "tab",
                           "tab_active",
                           "star",
                           "coin",
                           "logo",
                           "loading_spinner",
                           "weapon_mp5",
                           "weapon_m4",
                           "weapon_ak47",
                           "weapon_shotgun",
                           "weapon_sniper",
                           "hud_health",
                           "hud_ammo",
                           "hud_pause",
                           "hud_fire",
                           "hud_aim",
                           "hud_reload",
                           "hud_jump",
                           "hud_switch",
                           "joystick_base",
                           "joystick_knob",
                           "radar_disc",
                           "radar_enemy_dot",
                           "fade_black"})
    EXPECT_TRUE(cat->HasPicture(name)) << name;
}

TEST_F(ShippedData, HasTheSoundsTheGameNames) {
  for (const char* name :
       {"ui_click",      "mp5_fire",     "m4_fire",    "ak47_fire",   "shotgun_fire",
        "sniper_fire",   "enemy_fire",   "reload",     "empty_click", "weapon_ready",
        "weapon_switch", "footstep",     "jump",       "land",        "pain_small",
        "pain_big",      "player_death", "enemy_pain", "enemy_death", "casing",
        "impact",        "pickup",       "crush",      "music_menu",  "music_mission"})
    EXPECT_TRUE(cat->HasSound(name)) << name;
}

TEST_F(ShippedData, EveryPictureDrawsSomething) {
  for (const auto& name : cat->PictureNames()) {
    const PictureDesc* p = cat->Picture(name);
    // Each side is capped at 128 separately, which bounds the work. A 512 x 64 picture is drawn
    // squeezed to 128 x 64, which does not matter when only its opacity is looked at.
    Image img = RasterizePicture(*p, std::min(p->width, 128), std::min(p->height, 128));
    bool any = false;
    // Alpha is byte 3 of each 4-byte pixel; the scan stops at the first pixel that shows.
    for (size_t i = 3; i < img.rgba.size() && !any; i += 4) any = img.rgba[i] > 0;
    EXPECT_TRUE(any) << name << " is fully transparent";
  }
}

TEST_F(ShippedData, HoverVariantsDifferFromTheirNormalPicture) {
  for (const auto& name : cat->PictureNames()) {
    const std::string suffix = "_hover";
    // The 6 is the length of "_hover". The size check must come first, because size() - 6 is
    // unsigned and would wrap round for a shorter name.
    if (name.size() <= suffix.size() || name.compare(name.size() - 6, 6, suffix) != 0) continue;
    const PictureDesc* normal = cat->Picture(name.substr(0, name.size() - 6));
    // A hover picture with no normal one has nothing to be compared with and is passed over.
    if (!normal) continue;
    const PictureDesc* hover = cat->Picture(name);
    // Both are drawn at one size, so a difference lies in the pixels and not in the buffer length.
    EXPECT_NE(RasterizePicture(*normal, 64, 64).rgba, RasterizePicture(*hover, 64, 64).rgba)
        << name;
  }
}

TEST_F(ShippedData, EverySoundIsAudible) {
  for (const auto& name : cat->SoundNames()) {
    const SoundClip* c = cat->Clip(name);
    // ASSERT, because the clip is dereferenced just below.
    ASSERT_TRUE(c) << name;
    int peak = 0;
    for (int16_t s : c->samples) peak = std::max(peak, std::abs(int(s)));
    // 3000 is about 9 % of the 16-bit full scale of 32767.
    EXPECT_GT(peak, 3000) << name;
  }
}

}  // namespace
}  // namespace eng
