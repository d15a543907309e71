#pragma once

#include <vector>

#include "platform/engine.h"

namespace game {

// Marks every enemy (objects tagged "Flesh") on the radar view with two
// copies of one marker: one riding on the enemy, shown while he is within
// range, and one held at the edge of the range in his direction, shown
// while he is farther away. Showing means the layer "Radar" (drawn by the
// radar view), hiding the layer "Invisible" (drawn by no view).
class Radar : public eng::Component {
 public:
  std::vector<eng::GameObject*> trackedobjects;
  std::vector<eng::GameObject*> radarobjects;
  std::vector<eng::GameObject*> borderobjects;
  eng::GameObject* radarprefab = nullptr;  // inactive template tagged "radarprefab"
  float switchDistance = 30;
  eng::GameObject* helptransform = nullptr;
  std::vector<eng::GameObject*> radarprefabname;
  bool startradar = false;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void callFunction();
  void createRadarObjects();
  void DestroypreviousRadarPrefabs();
  static void Describe(eng::TypeBuilder<Radar>& t);

 private:
  eng::Task StartAfterDelay();
  eng::GameObject* Marker(eng::GameObject* on);
  friend class RadarMarkerLink;
  void Forget(eng::GameObject* marker);
};

// Rides on every marker so the radar learns when one goes with its enemy
// (the marker lists would otherwise hold objects that no longer exist).
class RadarMarkerLink : public eng::Component {
 public:
  Radar* owner = nullptr;
  void OnDestroy() override;
  static void Describe(eng::TypeBuilder<RadarMarkerLink>&) {}
};

}  // namespace game
