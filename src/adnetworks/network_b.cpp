// Network B: interstitials cached and shown at named locations.
#include <map>
#include <memory>

#include "adnetworks/offline_state.h"
#include "platform/app.h"

namespace adnet {
namespace {

class OfflineNetworkB : public eng::ads::NetworkB {
 public:
  OfflineNetworkB() {
    Offline::Get().OnReset([this] {
      cached_.clear();
      appId_.clear();
      signature_.clear();
    });
  }

  std::string DefaultLocation() const override { return "Default"; }

  void CacheInterstitial(const std::string& location) override {
    std::unique_ptr<Load>& load = cached_[location];
    if (!load) load = std::make_unique<Load>('B', Kind::Interstitial, nullptr);
    // One ad per location: a second request while one is on its way or
    // waiting is the same request.
    if (load->loaded() || load->pending()) return;
    load->Request();
  }

  void ShowInterstitial(const std::string& location) override {
    Offline::Get().RecordRequest('B', Kind::Interstitial);
    auto it = cached_.find(location);
    if (it == cached_.end() || !it->second->loaded()) {
      eng::app::Log("Ad network B: nothing cached at " + location);
      return;
    }
    if (Offline::Get().ShowCard('B', Kind::Interstitial, "", nullptr, nullptr)) it->second->Spend();
  }

  void SetAppIdAndSignature(const std::string& appId, const std::string& signature) override {
    appId_ = appId;
    signature_ = signature;
  }

 private:
  std::map<std::string, std::unique_ptr<Load>> cached_;
  std::string appId_, signature_;
};

}  // namespace
}  // namespace adnet

namespace eng::ads {
NetworkB& B() {
  static adnet::OfflineNetworkB network;
  return network;
}
}  // namespace eng::ads
