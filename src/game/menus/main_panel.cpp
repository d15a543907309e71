/*
 * Runs the panel menu by showing and hiding scene objects. The public methods are registered by
 * name in Describe so that buttons can call them, while Update handles what no button does: the
 * back key and the timed removal of the link notice. Advertising is optional throughout: each use
 * first checks that an Adds instance exists.
 */
#include "game/menus/main_panel.h"

#include "game/ads/adds.h"
#include "game/common/scene_objects.h"
#include "game/menus/main_menu_reset.h"
#include "game/menus/small_buttons.h"

namespace game {

void Main::Awake() {
  if (Adds* ads = Adds::instance) ads->BannerTopRight();
  maincamera = eng::Camera::Main();
  eng::app::SetSleepTimeout(eng::app::kSleepNever);
  ResetOnMainMenu();
}

void Main::OnEnable() {
  // A key already down when the menu appears belongs to the screen before it. It is ignored until
  // released, or the press that led here would open the exit dialog as well.
  heldFromBefore_ = eng::input::BackKey();
}

// Reacts for as long as the key is held: the video ad is asked for in every
// one of those frames, the dialog shown once and kept.
void Main::Update() {
  // A negative time means no notice is waiting. With noticeSeconds at 3, a link opened at time 10
  // has its notice hidden in the first frame at or after 13; another link at 12 moves that to 15.
  if (noticeUntil_ >= 0 && eng::time::Time() >= noticeUntil_) {
    Hide(linkNotice);
    noticeUntil_ = -1;
  }
  // The release is noted before the test below, so the next press counts.
  if (!eng::input::BackKey()) heldFromBefore_ = false;
  if (!eng::input::BackKey() || heldFromBefore_) return;
  if (Adds* ads = Adds::instance) ads->ShowVideoAd();
  Show(exitdialoge);
}

// The menu's own click ignores the sound setting.
void Main::playClickSound() {
  if (auto* audio = GetComponent<eng::AudioSource>()) audio->PlayOneShot(click, 1);
}

// The overlay is shown and hidden again within the same press.
void Main::Play() {
  playClickSound();
  if (Adds* ads = Adds::instance) ads->ShowInterstitialAd();
  Show(Loading);
  Show(VehicleSelction);
  Show(vehicleselectionscript);
  Hide(mainmenuscript);
  Hide(MainMenupanel);
  Hide(Loading);
}

// Takes the name of a setting, which ResolveAddress turns into the address to open. The link is
// opened first because the notice's wording depends on the result; without a notice object the
// link still opens, silently.
void Main::ClickAndOpen(const char* setting) {
  playClickSound();
  const bool opened = eng::app::OpenURL(ResolveAddress(setting));
  if (!linkNotice) return;
  if (auto* line = linkNotice->GetComponent<eng::ScreenText>())
    line->SetText(opened ? openingText : noBrowserText);
  Show(linkNotice);
  noticeUntil_ = eng::time::Time() + noticeSeconds;
}

void Main::RateUsButton() {
  ClickAndOpen("links.rateUs");
}
void Main::Kestrel() {
  ClickAndOpen("links.otherGame1");
}
void Main::Marlin() {
  ClickAndOpen("links.otherGame2");
}
void Main::Osprey() {
  ClickAndOpen("links.otherGame3");
}
void Main::MoreAppsButton() {
  ClickAndOpen("links.developerPage");
}

// Does what the back key does, but once per call.
void Main::ExitFun() {
  if (Adds* ads = Adds::instance) ads->ShowVideoAd();
  Show(exitdialoge);
}

void Main::ExitDialogYesButton() {
  playClickSound();
  eng::app::Quit();
}

void Main::ExitDialogNoButton() {
  playClickSound();
  Hide(exitdialoge);
}

// Returns at once; the switch of panels goes on in the coroutine.
void Main::Wait() {
  StartCoroutine(WaitSequence());
}

// Makes the same switch as Play, without the click or the ad. The pause lets frames pass with the
// overlay up, so here the player gets to see it.
eng::Task Main::WaitSequence() {
  Show(Loading);
  co_await eng::WaitSeconds{1};
  Show(VehicleSelction);
  Show(vehicleselectionscript);
  Hide(mainmenuscript);
  Hide(MainMenupanel);
  Hide(Loading);
}

void Main::Describe(eng::TypeBuilder<Main>& t) {
  t.Field("maincamera", &Main::maincamera)
      .Field("Loading", &Main::Loading)
      .Field("VehicleSelction", &Main::VehicleSelction)
      .Field("MainMenupanel", &Main::MainMenupanel)
      .Field("vehicleselectionscript", &Main::vehicleselectionscript)
      .Field("mainmenuscript", &Main::mainmenuscript)
      .Field("click", &Main::click)
      .Field("exitdialoge", &Main::exitdialoge)
      .Field("linkNotice", &Main::linkNotice)
      .Field("openingText", &Main::openingText)
      .Field("noBrowserText", &Main::noBrowserText)
      .Field("noticeSeconds", &Main::noticeSeconds)
      .Method("playClickSound", &Main::playClickSound)
      .Method("Play", &Main::Play)
      .Method("RateUsButton", &Main::RateUsButton)
      .Method("Kestrel", &Main::Kestrel)
      .Method("Marlin", &Main::Marlin)
      .Method("Osprey", &Main::Osprey)
      .Method("MoreAppsButton", &Main::MoreAppsButton)
      .Method("ExitFun", &Main::ExitFun)
      .Method("ExitDialogYesButton", &Main::ExitDialogYesButton)
      .Method("ExitDialogNoButton", &Main::ExitDialogNoButton)
      .Method("Wait", &Main::Wait)
      .Method("WaitPlay", &Main::WaitPlay);
}
SF_COMPONENT(Main);

}  // namespace game
