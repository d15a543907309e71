// Network C: one interstitial, preloaded by the network itself once it is
// initialised and again after every show.
#include "adnetworks/offline_state.h"
#include "platform/app.h"

namespace adnet {
namespace {

class OfflineNetworkC : public eng::ads::NetworkC {
 public:
  OfflineNetworkC() : load_('C', Kind::Interstitial, nullptr) {
    Offline::Get().OnReset([this] {
      initialized_ = false;
      key_.clear();
      load_.Spend();
    });
  }

  void Initialize() override {
    if (initialized_) return;
    initialized_ = true;
    load_.Request();
  }
  void SetSdkKey(const std::string& key) override { key_ = key; }
  bool IsInterstitialPreloaded() const override { return initialized_ && load_.loaded(); }
  void ShowInterstitial() override {
    Offline::Get().RecordRequest('C', Kind::Interstitial);
    if (!IsInterstitialPreloaded()) {
      eng::app::Log("Ad network C: no interstitial is preloaded");
      return;
    }
    if (!Offline::Get().ShowCard('C', Kind::Interstitial, "", nullptr, nullptr)) return;
    load_.Request();
  }

 private:
  bool initialized_ = false;
  std::string key_;
  Load load_;
};

}  // namespace
}  // namespace adnet

namespace eng::ads {
NetworkC& C() {
  static adnet::OfflineNetworkC network;
  return network;
}
}  // namespace eng::ads
