// What a player of the genre expects to feel in a firefight: a mark on the
// crosshair with a tick each time a shot strikes an enemy, and, when the
// player is hurt, a red arc around the crosshair on the side the shot came
// from. Drawn in screen pixels while the mission runs.
#pragma once

#include "platform/engine.h"

namespace game {

// Degrees clockwise from straight ahead (0) to the bearing of `target`, seen
// from `eye` looking along `forward`, on the ground plane: 90 is to the right,
// 180 behind, -90 to the left.
float BearingDegrees(eng::Vec3 eye, eng::Vec3 forward, eng::Vec3 target);

class HitIndicators : public eng::Component {
 public:
  // Reported by the framework hooks; the component picks them up in its
  // next frame.
  static inline int enemyHits = 0;
  static void ReportHurtFrom(eng::Vec3 from);

  eng::Picture hitMarker;  // drawn over the crosshair
  eng::Picture hurtArc;    // drawn above the crosshair, turned toward the attacker
  eng::Sound hitSound;
  float hitSoundVolume = 0.6f;
  float markerSeconds = 0.18f;
  float arcSeconds = 1.2f;
  // Published for scripts: whether the marker is up, and the bearing of the
  // newest arc (degrees as BearingDegrees gives them).
  bool markerShown = false;
  float lastHurtBearing = 0;

  void Start() override;
  void Update() override;
  void OnGUI() override;
  static void Describe(eng::TypeBuilder<HitIndicators>& t);

 private:
  int seenHits_ = 0;
  double markerUntil_ = -1;
};

}  // namespace game
