/*
 * Starts network D's video ads and shows them with actions to run on each outcome. Start runs the
 * pre-check and initialisation, and a coroutine then logs how long the network took. ShowAd stores
 * the caller's actions in static members and HandleShowResult, also static, runs them when the
 * result arrives. There is therefore one set of actions for all helpers, and a new ShowAd replaces
 * the set of the one before.
 */
#include "game/ads/video_ad_helper.h"

#include <cstdio>

#include "game/ads/add_ids.h"
#include "game/ads/banner_ad_script.h"

namespace game {

namespace {
#ifdef NDEBUG
constexpr bool kDebugBuild = false;
#else
constexpr bool kDebugBuild = true;
#endif

// Actions may be left out, as ShowPlacement does, and an unset one is skipped.
void RunIfSet(const VideoAdHelper::Action& action) {
  if (action) action();
}
}  // namespace

void VideoAdHelper::Start() {
  Initialize();
}

// Can be called again: once the network is initialised, it stops at the second test. The game id
// is read from AddIds, so AddIds::Load must have run first or the id still reads empty and video
// ads stay off.
void VideoAdHelper::Initialize() {
  eng::ads::NetworkD& d = eng::ads::D();
  eng::app::Log("Running the video ads pre-check...");
  if (!d.IsSupported()) {
    eng::app::LogWarning("Video ads are not supported on this platform; they stay off.");
    return;
  }
  if (d.IsInitialized()) {
    eng::app::Log("Video ads are already initialised.");
    return;
  }
  if (AddIds::VideoAdId.empty()) {
    eng::app::LogWarning("The video ads game id is not set; video ads stay off.");
    return;
  }
  d.SetDebugLevel({showInfoLogs, showDebugLogs, showWarningLogs, showErrorLogs});
  // Both conditions are needed: with enableTestMode set in an NDEBUG build, testMode is false and
  // the warning below says why.
  bool testMode = enableTestMode && kDebugBuild;
  if (enableTestMode && !kDebugBuild)
    eng::app::LogWarning("Video ads test mode is only available in debug builds; it stays off.");
  eng::app::Log("Video ads game id: " + AddIds::VideoAdId +
                ", test mode: " + (testMode ? "enabled" : "disabled"));
  d.Initialize(AddIds::VideoAdId, testMode);
  // Uses real time, so the figure logged measures actual waiting.
  StartCoroutine(WaitForInitialized(eng::time::RealtimeSinceStartup()));
}

// The wait has no time limit: if the network never reports itself initialised, the line is never
// logged. A wait of 2.34 seconds is logged as "2.3".
eng::Task VideoAdHelper::WaitForInitialized(double startedAt) {
  co_await eng::WaitUntil{[] { return eng::ads::D().IsInitialized(); }};
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.1f", eng::time::RealtimeSinceStartup() - startedAt);
  eng::app::Log(std::string("Video ads initialised after ") + seconds + " seconds.");
}

// The actions are stored before the readiness test. If the placement is not ready, only a warning
// is logged and none of the four runs, so a caller must not count on onContinue in that case.
void VideoAdHelper::ShowAd(const std::string& placement, Action onFinished, Action onSkipped,
                           Action onFailed, Action onContinue) {
  finished = std::move(onFinished);
  skipped = std::move(onSkipped);
  failed = std::move(onFailed);
  continued = std::move(onContinue);
  eng::ads::NetworkD& d = eng::ads::D();
  if (!d.IsReady(placement)) {
    eng::app::LogWarning("Unable to show ad. The ad placement zone " +
                         (placement.empty() ? std::string("default") : placement) +
                         " is not ready.");
    return;
  }
  eng::app::Log("Showing ad now...");
  eng::ads::ShowOptions options;
  options.resultCallback = &VideoAdHelper::HandleShowResult;
  d.Show(placement, options);
}

void VideoAdHelper::ShowPlacement(const std::string& placement) {
  ShowAd(placement);
}

// Runs the action for the outcome first and `continued` last, whatever the outcome was. After a
// failure an interstitial is tried before `failed` runs.
void VideoAdHelper::HandleShowResult(eng::ads::ShowResult result) {
  switch (result) {
    case eng::ads::ShowResult::Finished:
      eng::app::Log("The ad was successfully shown.");
      RunIfSet(finished);
      break;
    case eng::ads::ShowResult::Skipped:
      eng::app::LogWarning("The ad was skipped before reaching the end.");
      RunIfSet(skipped);
      break;
    case eng::ads::ShowResult::Failed:
      eng::app::LogWarning("The ad failed to be shown.");
      if (BannerAdScript::instance) BannerAdScript::instance->ShowInterstitial();
      RunIfSet(failed);
      break;
  }
  RunIfSet(continued);
}

// The bound name "ShowAd" leads to ShowPlacement, which takes the placement alone and passes no
// actions.
void VideoAdHelper::Describe(eng::TypeBuilder<VideoAdHelper>& t) {
  t.Field("enableTestMode", &VideoAdHelper::enableTestMode)
      .Field("showInfoLogs", &VideoAdHelper::showInfoLogs)
      .Field("showDebugLogs", &VideoAdHelper::showDebugLogs)
      .Field("showWarningLogs", &VideoAdHelper::showWarningLogs)
      .Field("showErrorLogs", &VideoAdHelper::showErrorLogs)
      .Method("ShowAd", &VideoAdHelper::ShowPlacement);
}
SF_COMPONENT(VideoAdHelper);

}  // namespace game
