#pragma once

#include <functional>
#include <string>

#include "platform/ad_networks.h"
#include "platform/engine.h"

namespace game {

// The glue of ad network D: initialises it when it starts, and shows a
// placement with up to four completion actions for that one show.
class VideoAdHelper : public eng::Component {
 public:
  using Action = std::function<void()>;

  bool enableTestMode = false;
  bool showInfoLogs = false;
  bool showDebugLogs = false;
  bool showWarningLogs = true;
  bool showErrorLogs = true;

  // The current show's completion actions; empty ones are skipped.
  static inline Action finished;
  static inline Action skipped;
  static inline Action failed;
  static inline Action continued;

  void Start() override;

  // "" is the default placement.
  static void ShowAd(const std::string& placement = "", Action onFinished = {},
                     Action onSkipped = {}, Action onFailed = {}, Action onContinue = {});
  static void HandleShowResult(eng::ads::ShowResult result);

  static void Describe(eng::TypeBuilder<VideoAdHelper>& t);

 private:
  void Initialize();
  eng::Task WaitForInitialized(double startedAt);
  void ShowPlacement(const std::string& placement);
};

}  // namespace game
