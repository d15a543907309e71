/*
 * Gives several small buttons their press actions; the base has already handled the click and
 * pictures when Press runs. The two closing buttons find what to close through their parent
 * object, so their place in the scene hierarchy matters.
 */
#include "game/menus/small_buttons.h"

#include "game/shop/guns_display.h"

namespace game {

std::string ResolveAddress(const std::string& text) {
  if (text.find("://") != std::string::npos) return text;
  std::string value = eng::app::Setting(text);
  if (value.empty()) eng::app::LogWarning("no address in the setting \"" + text + "\"");
  return value;
}

void TextureController2::Press() {
  eng::app::OpenURL(ResolveAddress(loadURL));
}

void TextureController2::Describe(eng::TypeBuilder<TextureController2>& t) {
  t.Field("normalTex", &TextureController2::normalTex)
      .Field("hoverTex", &TextureController2::hoverTex)
      .Field("loadURL", &TextureController2::loadURL);
}
SF_COMPONENT_WITH_BASE(TextureController2, PictureButton);

void closeButton::Press() {
  if (weaponcamera) weaponcamera->SetActive(true);
  sceneGunsController::weaponbox = false;
  // The button sits inside the box, so this also deactivates its own object; the remaining lines
  // still run.
  if (auto* box = gameObject()->parent()) box->SetActive(false);
  if (extrastuff) extrastuff->SetActive(true);
  if (playerobj) playerobj->SetActive(true);
}

void closeButton::Describe(eng::TypeBuilder<closeButton>& t) {
  t.Field("btnClick", &closeButton::btnClick)
      .Field("normalTex", &closeButton::normalTex)
      .Field("hoverTex", &closeButton::hoverTex)
      .Field("extrastuff", &closeButton::extrastuff)
      .Field("playerobj", &closeButton::playerobj)
      .Field("weaponcamera", &closeButton::weaponcamera);
}
SF_COMPONENT_WITH_BASE(closeButton, PictureButton);

void CancelButton::Press() {
  if (auto* dialog = gameObject()->parent()) dialog->SetActive(false);
}

void CancelButton::Describe(eng::TypeBuilder<CancelButton>& t) {
  t.Field("bgnormalTex", &CancelButton::bgnormalTex)
      .Field("bghoverTex", &CancelButton::bghoverTex)
      .Field("btnClick", &CancelButton::btnClick);
}
SF_COMPONENT_WITH_BASE(CancelButton, PictureButton);

void textur::OnPointerEnter() {
  eng::app::Log("adfasdfad");
  // No normal picture is wired, so the base's exit handler has nothing to swap back.
  PictureButton::OnPointerEnter();
}

void textur::Describe(eng::TypeBuilder<textur>& t) {
  t.Field("hover", &textur::hover);
}
SF_COMPONENT_WITH_BASE(textur, PictureButton);

}  // namespace game
