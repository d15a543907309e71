// The autoplay bot: plays a mission as a player would, through the
// on-screen controls only, from what the screen and the radar show. It walks
// the level's grid towards the nearest enemy it knows of (or where gunfire
// was heard), turns and aims within a profile's human limits, fires,
// reloads, switches weapon when one is dry and fetches health when low.
// docs/autoplay.md tells how to run it.
#pragma once

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "game/autoplay/bot_fingers.h"
#include "game/autoplay/bot_profile.h"
#include "game/autoplay/bot_senses.h"
#include "game/autoplay/walk_grid.h"

namespace game {

class AutoplayBot : public eng::Component {
 public:
  std::string profile = "expert";
  int seed = 1;
  bool report = false;    // print the result and quit the game when the mission ends
  float timeLimit = 300;  // seconds of play before it gives up
  // The run so far (read by scripts and the play-test).
  std::string outcome;  // "" while playing, then "won", "lost" or "timeout"
  float playTime = 0;   // game seconds since the bot had control
  int shots = 0;        // rounds fired
  int hits = 0;         // of which hit an enemy
  float healthLeft = 0;

  void Start() override;
  void Update() override;
  void OnDisable() override;
  static void Describe(eng::TypeBuilder<AutoplayBot>& t);

  // Plays the loaded mission with `profileName` from the next frame on;
  // throws std::runtime_error for an unknown profile or a scene with no mission.
  static AutoplayBot* Begin(const std::string& profileName, int seed);

 private:
  struct Memory {
    eng::Vec3 position{0.f};
    double at = -1e9;
  };
  bool FindControls();
  bool TapBriefing();
  void Play(float dt);
  const Contact* ChooseTarget(double now);
  void Fight(const Contact& target, float dt, BotIntent& intent);
  bool Goal(eng::Vec3* goal, double now);
  void Travel(eng::Vec3 goal, float dt, BotIntent& intent);
  void Steer(eng::Vec3 towards, float pitch, float dt, BotIntent& intent, float* yawError);
  void Weapons(bool fighting, BotIntent& intent, double now);
  void Count();
  void Finish(const std::string& how);

  const BotProfile* profile_ = nullptr;
  std::mt19937 dice_;
  WalkGrid grid_;
  RouteFinder routes_;
  BotSenses senses_;
  BotFingers fingers_;
  shooter::ShooterPlayer* player_ = nullptr;
  eng::GameObject* view_ = nullptr;
  bool haveControl_ = false;
  double controlAt_ = 0;
  double briefingTapAt_ = -1e9;
  const eng::ScreenPicture* tapping_ = nullptr;  // the button the next tap is for

  const shooter::ShooterEnemy* target_ = nullptr;
  Memory lastSeen_;
  eng::Vec2 aimError_{0.f};  // yaw, pitch degrees
  double nextAimError_ = 0;

  std::vector<eng::Vec3> route_;
  size_t routeAt_ = 0;
  eng::Vec3 routeGoal_{1e9f};
  double routeMadeAt_ = -1e9;
  eng::Vec3 stuckFrom_{0.f};
  double stuckCheckAt_ = 0;
  int stuckCount_ = 0;
  eng::Vec3 detour_{0.f};
  double detourUntil_ = -1;

  double nextReload_ = 0, nextSwitch_ = 0;
  int lastMagazine_ = -1, lastWeapon_ = -1;
  std::vector<std::pair<const shooter::ShooterEnemy*, double>> hitTimes_;
};

}  // namespace game
