/*
 * Fills the static id strings of AddIds from the build's settings and shares the same strings with
 * the engine by name. One table drives both, so Load and Describe cannot disagree on a name.
 */
#include "game/ads/add_ids.h"

namespace game {

namespace {
struct IdSetting {
  const char* name;
  std::string* value;
};
// The name doubles as key suffix and shared name: "BannerAdId" is read from "ads.ids.BannerAdId".
// A new id needs its row here to be loaded.
const IdSetting kIds[] = {
    {"BannerAdId", &AddIds::BannerAdId},
    {"InterstitialAdId", &AddIds::InterstitialAdId},
    {"rewardBasedVideo", &AddIds::rewardBasedVideo},
    {"preloadAndroidID", &AddIds::preloadAndroidID},
    {"preloadiOSID", &AddIds::preloadiOSID},
    {"cacheAppIdAndroid", &AddIds::cacheAppIdAndroid},
    {"cacheAppSignatureAndroid", &AddIds::cacheAppSignatureAndroid},
    {"cacheAppIdIOS", &AddIds::cacheAppIdIOS},
    {"cacheAppSignatureIOS", &AddIds::cacheAppSignatureIOS},
    {"VideoAdId", &AddIds::VideoAdId},
    {"AnalyticsId", &AddIds::AnalyticsId},
    {"AppName", &AddIds::AppName},
    {"PackageName", &AddIds::PackageName},
    {"VersionCode", &AddIds::VersionCode},
    {"testDeviceId", &AddIds::testDeviceId},
};
}  // namespace

void AddIds::Load() {
  for (const IdSetting& id : kIds) *id.value = eng::app::Setting(std::string("ads.ids.") + id.name);
}

void AddIds::Describe(eng::TypeBuilder<AddIds>& t) {
  for (const IdSetting& id : kIds) t.Shared(id.name, id.value);
}
SF_COMPONENT(AddIds);

}  // namespace game
