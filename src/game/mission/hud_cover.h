// A panel of the scene's own over the mission, such as the free-play weapon
// box: while it is up the HUD gives way to it, as it does to its own panels,
// drawing neither its read-outs nor its pause button across the panel.
#pragma once

#include "platform/engine.h"

namespace game {

class HudCover : public eng::Component {
 public:
  HudCover() = default;
  ~HudCover() override;
  HudCover(const HudCover&) = delete;
  HudCover& operator=(const HudCover&) = delete;

  void OnEnable() override;
  void OnDisable() override;
  // Whether some such panel is up now.
  static bool AnyUp();
  static void Describe(eng::TypeBuilder<HudCover>& t);
};

}  // namespace game
