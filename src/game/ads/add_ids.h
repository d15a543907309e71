#pragma once

#include <string>

#include "platform/engine.h"

namespace game {

// The publisher's identifiers at the four ad networks. None is written in
// code: every one is a setting of the build ("ads.ids.<name>" in
// config/game.json) and reads empty when the build leaves it out.
class AddIds : public eng::Component {
 public:
  // Network A's ad units.
  static inline std::string BannerAdId;
  static inline std::string InterstitialAdId;
  static inline std::string rewardBasedVideo;
  // Network C's SDK keys.
  static inline std::string preloadAndroidID;
  static inline std::string preloadiOSID;
  // Network B's application id and signature.
  static inline std::string cacheAppIdAndroid;
  static inline std::string cacheAppSignatureAndroid;
  static inline std::string cacheAppIdIOS;
  static inline std::string cacheAppSignatureIOS;
  // Network D's game id.
  static inline std::string VideoAdId;
  static inline std::string AnalyticsId;
  static inline std::string AppName;
  static inline std::string PackageName;
  static inline std::string VersionCode;
  // The device network A's rewarded-video request names as a test device.
  static inline std::string testDeviceId;

  // Reads every id from the build's settings.
  static void Load();
  static void Describe(eng::TypeBuilder<AddIds>& t);
};

}  // namespace game
