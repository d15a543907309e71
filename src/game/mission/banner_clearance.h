#pragma once

#include <vector>

#include "platform/engine.h"

namespace game {

// Moves a group of HUD parts together, by one vertical shift, out of a
// shown banner's strip: screen pictures by their rectangles, cameras by
// their viewports. Moving them together keeps them from landing on each
// other (the minimap and its toggle below it).
class BannerClearance : public eng::Component {
 public:
  std::vector<eng::GameObject*> pictures;  // each with a UIRect
  std::vector<eng::GameObject*> views;     // each with a Camera

  void Start() override;
  void Update() override;
  static void Describe(eng::TypeBuilder<BannerClearance>& t);

 private:
  struct Placed {
    eng::UIRect* rect = nullptr;
    eng::Camera* camera = nullptr;
    eng::Vec2 at{0.f};  // the scene's pos, or viewport corner
  };
  std::vector<Placed> placed_;
  eng::Rect group_{};
  float shift_ = 0;
};

}  // namespace game
