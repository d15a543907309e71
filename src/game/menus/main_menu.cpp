/*
 * Draws the menu and answers its buttons in the same OnGUI pass: a button call both paints the
 * picture and reports the press, and the action follows on the spot. The exitbox flag chooses
 * between the menu's buttons and the exit dialog, so the two never take presses in one pass. Start
 * puts that flag and the shared menu settings in order before anything is drawn.
 */
#include "game/menus/main_menu.h"

#include "game/input/controls_page.h"
#include "game/menus/main_menu_reset.h"
#include "game/menus/small_buttons.h"

namespace game {

void MainMenu::Start() {
  exitbox = false;
  ResetOnMainMenu();
  // The page is drawn before this menu; with the menu's background behind
  // it, it still stands on the menu's screen.
  if (controlsPage) controlsPage->backdrop = bg;
}

bool MainMenu::LookButton(eng::Rect rect, eng::Picture look) {
  // A copy is changed, so the skin's own button style stays as it was for the next button.
  eng::gui::Style style = skin.button;
  style.background = look;
  style.hoverBackground = look;
  return eng::gui::Button(rect, style);
}

void MainMenu::OnGUI() {
  if (controlsPage && controlsPage->Up()) return;
  const float W = originalWidth, H = originalHeight;
  // The axes scale separately: at 1920 by 1080 the factors are 1.5 and 1.35, so a 263 by 73 button
  // covers about 394 by 99 pixels.
  scale = {float(eng::app::ScreenWidth()) / W, float(eng::app::ScreenHeight()) / H, 1.f};
  // The matrix is GUI state beyond this menu; it is put back at the end so that later drawing is
  // not stretched. The early return above comes before any change to it.
  const eng::Mat4 saved = eng::gui::Matrix();
  eng::gui::SetSkin(skin);
  eng::gui::SetMatrix(eng::gui::TRS({0, 0, 0}, eng::Quat(1, 0, 0, 0), scale));
  eng::gui::CurrentSkin().button.fontSize = 15;

  eng::gui::DrawTexture({0, 0, W, H}, bg);
  eng::gui::DrawTexture({42, 344, 802, 207}, title);

  if (exitbox) {
    // The dialog is centred, from x 340 to 940 on the canvas; yes spans 390 to 620 and no 660 to
    // 890.
    eng::gui::DrawTexture({W / 2 - 300, H / 2 - 175, 600, 350}, exittexture);
    if (LookButton({W / 2 - 250, H / 2 - 40, 230, 80}, yesbtn)) eng::app::Quit();
    if (LookButton({W / 2 + 20, H / 2 - 40, 230, 80}, nobtn)) exitbox = false;
  } else {
    if (LookButton({W - 980, H - 230, 263, 73}, playstyle)) {
      if (mapSelection) mapSelection->SetActive(true);
      // The rest of the pass still runs after this, so the matrix is restored even when the menu
      // hides itself.
      gameObject()->SetActive(false);
    }
    if (LookButton({565, H - 140, 263, 73}, morestyle))
      eng::app::OpenURL(ResolveAddress("links.moreGames"));
    if (LookButton({300, H - 140, 263, 73}, ratestyle))
      eng::app::OpenURL(ResolveAddress("links.rateUs"));
    if (LookButton({37, H - 140, 263, 73}, exitstyle)) exitbox = true;
    if (controlsPage && LookButton({830, H - 140, 263, 73}, controlsstyle)) controlsPage->Open();
  }
  eng::gui::SetMatrix(saved);
}

void MainMenu::Describe(eng::TypeBuilder<MainMenu>& t) {
  t.Field("originalWidth", &MainMenu::originalWidth)
      .Field("originalHeight", &MainMenu::originalHeight)
      .Field("scale", &MainMenu::scale)
      .Field("bg", &MainMenu::bg)
      .Field("title", &MainMenu::title)
      .Field("playstyle", &MainMenu::playstyle)
      .Field("morestyle", &MainMenu::morestyle)
      .Field("ratestyle", &MainMenu::ratestyle)
      .Field("exitstyle", &MainMenu::exitstyle)
      .Field("controlsstyle", &MainMenu::controlsstyle)
      .Field("exittexture", &MainMenu::exittexture)
      .Field("yesbtn", &MainMenu::yesbtn)
      .Field("nobtn", &MainMenu::nobtn)
      .Field("mapSelection", &MainMenu::mapSelection)
      .Field("controlsPage", &MainMenu::controlsPage)
      .Field("exitbox", &MainMenu::exitbox);
}
SF_COMPONENT(MainMenu);

}  // namespace game
