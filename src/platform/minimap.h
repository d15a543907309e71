// The minimap: a small top-down map in a corner of the screen that shows
// the player in the middle and every MinimapIcon around him within range.
// An icon can be removed at once (a killed enemy vanishes from the map in
// the same frame) or fade out.
#pragma once

#include <vector>

#include "platform/engine.h"

namespace minimap {

// Marks its object on every minimap.
class MinimapIcon final : public eng::Component {
 public:
  // What the map reads of every icon every frame comes first, in the
  // component's first cache line.
  bool removed = false;
  float size = 14;    // canvas units
  eng::Picture icon;  // none = the view's enemy icon
  eng::Rgba color{1, 0.2f, 0.15f, 1};

  // Takes the icon off the map: at once, or fading out over half a second.
  void RemoveItem(bool immediate);
  float fade() const;  // 1 shown .. 0 gone

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(eng::TypeBuilder<MinimapIcon>& t);
  static const std::vector<MinimapIcon*>& All();
  ~MinimapIcon() override;

 private:
  float fade_ = 1;
  bool fading_ = false;
  double fadeStart_ = 0;  // game time
};

// Removes every icon on `carrier` and its children.
void RemoveItem(eng::GameObject* carrier, bool immediate);

// The map itself, on a UI object with a UIRect (its rectangle is the map).
class MinimapView : public eng::Component, public eng::MakesPictures {
 public:
  eng::GameObject* target = nullptr;  // the player; null = the object tagged "Player"
  float range = 40;                   // world metres from the centre to the edge
  bool rotateWithTarget = true;       // the player's heading points up
  // For a round map: the radius of the space inside its ring, as a share of
  // half the map's size. Icons are kept wholly inside it. 0: a square map,
  // icons kept inside its edges.
  float ringRadius = 0;
  eng::Picture background, playerIcon, enemyIcon;
  int order = 5;

  // Icons shown in the last update (tests, HUD).
  int shownCount() const { return shown_; }
  void LateUpdate() override;
  // The player's dot and the icons of the map's present icons, at their sizes.
  void PicturesItMakes(std::vector<Made>& out) const override;
  static void Describe(eng::TypeBuilder<MinimapView>& t);

 private:
  // A dot and the two parts of it that every update writes, kept when it is
  // made: a crowd's hundreds of dots then cost no look-up of their parts.
  struct Dot {
    eng::GameObject* object;
    eng::UIRect* rect;
    eng::ScreenPicture* picture;
  };
  Dot& DotAt(size_t i);
  std::vector<Dot> dots_;
  eng::GameObject* playerDot_ = nullptr;
  int shown_ = 0;
};

}  // namespace minimap
