// Network D: video placements (the default one and "rewardedVideo"),
// available once the network has been initialised with a game id.
#include <map>
#include <memory>

#include "adnetworks/offline_state.h"
#include "platform/app.h"

namespace adnet {
namespace {

using eng::ads::ShowResult;

constexpr const char* kRewardedPlacement = "rewardedVideo";

class OfflineNetworkD : public eng::ads::NetworkD {
 public:
  OfflineNetworkD() : video_('D', Kind::Video, nullptr), rewarded_('D', Kind::Rewarded, nullptr) {
    // The callback keeps a raw `this` and cannot be withdrawn, so this object must last as long as
    // resets can come; D() holds it in a static. testMode_ and debug_ survive a reset.
    Offline::Get().OnReset([this] {
      initStarted_ = false;
      initializedAt_ = 0;
      gameId_.clear();
      video_.Spend();
      rewarded_.Spend();
    });
  }

  bool IsSupported() const override { return Offline::Get().Present('D'); }
  // The flag is needed beside the clock: initializedAt_ starts at 0, which the time test alone
  // would take for a finished initialisation.
  bool IsInitialized() const override {
    return initStarted_ && Offline::Get().Now() >= initializedAt_;
  }
  void Initialize(const std::string& gameId, bool testMode) override {
    if (!IsSupported() || initStarted_ || gameId.empty()) return;
    gameId_ = gameId;
    testMode_ = testMode;
    initStarted_ = true;
    double initSeconds = Offline::Get().config().networks[3].initSeconds;
    initializedAt_ = Offline::Get().Now() + initSeconds;
    // Both placements start loading when initialisation completes.
    video_.Request(true, initSeconds);
    // With the clock at 10, initSeconds 2 and loadSeconds 3, a placement is due at 15.
    rewarded_.Request(true, initSeconds);
  }
  void SetDebugLevel(eng::ads::DebugLevel level) override { debug_ = level; }

  bool IsReady(const std::string& placement) const override {
    const Load* load = LoadFor(placement);
    if (!load) return false;
    // A forced answer also wins over initialisation, so a scenario can make a placement ready
    // before Initialize has run.
    if (auto forced = Offline::Get().ForcedAnswer('D', load->kind())) return *forced;
    return IsInitialized() && load->loaded();
  }

  void Show(const std::string& placement, eng::ads::ShowOptions options) override {
    auto callback = options.resultCallback;
    auto report = [callback](ShowResult r) {
      if (callback) callback(r);
    };
    Load* load = LoadFor(placement);
    // Recorded ahead of the readiness test, so refused shows count as well; an unknown placement
    // is entered as Video.
    Offline::Get().RecordRequest('D', load ? load->kind() : Kind::Video);
    if (!load || !IsReady(placement)) {
      if (debug_.error)
        eng::app::LogWarning("Ad network D: placement " + Name(placement) + " is not ready");
      // Queued, so the game's callback runs from Deliver and not inside its own call to Show.
      Offline::Get().Queue([report] { report(ShowResult::Failed); });
      return;
    }
    bool shown = Offline::Get().ShowCard(
        'D', load->kind(), Name(placement), nullptr, [report](eng::ads::CardEnd end) {
          report(end == eng::ads::CardEnd::Finished  ? ShowResult::Finished
                 : end == eng::ads::CardEnd::Skipped ? ShowResult::Skipped
                                                     : ShowResult::Failed);
        });
    // False leaves the loaded video in place for a later Show. A playback failure returns true, so
    // it also uses up the video and starts the next load.
    if (!shown) return;
    // The placement loads its next video at once.
    load->Request();
  }

 private:
  // For logs and cards only: LoadFor knows the default placement by an empty name, not by
  // "default".
  static std::string Name(const std::string& placement) {
    return placement.empty() ? "default" : placement;
  }
  Load* LoadFor(const std::string& placement) {
    if (placement.empty()) return &video_;
    if (placement == kRewardedPlacement) return &rewarded_;
    return nullptr;
  }
  const Load* LoadFor(const std::string& placement) const {
    return const_cast<OfflineNetworkD*>(this)->LoadFor(placement);
  }
  std::string gameId_;
  bool testMode_ = false;
  bool initStarted_ = false;
  double initializedAt_ = 0;
  eng::ads::DebugLevel debug_;
  Load video_, rewarded_;
};

}  // namespace
}  // namespace adnet

namespace eng::ads {
NetworkD& D() {
  static adnet::OfflineNetworkD network;
  return network;
}
}  // namespace eng::ads
