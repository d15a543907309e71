// What the bot knows of the mission, limited to what a player has: the
// picture on screen (enemies and supplies in view and in the open, not
// behind walls or lost in the fog), the radar (every enemy's direction, and
// his place once he is inside the ring), and gunfire within earshot.
#pragma once

#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine.h"
#include "platform/shooter.h"

namespace game {

class Radar;

struct Contact {
  const shooter::ShooterEnemy* enemy = nullptr;  // tells contacts apart, nothing more
  eng::Vec3 position{0.f};                       // where he is, when `located`
  eng::Vec3 bearing{0.f};  // flat unit direction from the player (the radar's edge dot)
  bool seen = false;       // on screen and in the open now
  bool located = false;    // seen, or a dot inside the radar ring
  double seenSince = 0;    // game time he came into view
};

struct Supply {
  eng::Vec3 position{0.f};
  bool health = false;  // else ammunition
};

class BotSenses {
 public:
  float hearing = 30;  // gunfire within this is heard, metres

  // Looks around from the main camera; call once a frame.
  void Update(eng::Vec3 playerFoot);
  const std::vector<Contact>& contacts() const { return contacts_; }
  // Where gunfire was last heard, and when (game time; < 0 never).
  eng::Vec3 lastHeard() const { return lastHeard_; }
  double lastHeardAt() const { return lastHeardAt_; }
  // Supplies seen so far that were still there at the last look round.
  const std::vector<Supply>& Supplies() const { return known_; }

  static eng::Vec3 Chest(const shooter::ShooterEnemy& e);

 private:
  struct Sight {
    bool clear = false;
    double checkedAt = -1e9;
    double since = 0;
    bool wasSeen = false;
  };
  bool InView(eng::Vec3 point, float farthest) const;
  bool Clear(eng::Vec3 to) const;
  void LookForSupplies(double now);

  eng::Camera* camera_ = nullptr;
  eng::Vec3 eye_{0.f}, forward_{0.f, 0.f, 1.f};
  float tanHalfV_ = 0.6f, tanHalfH_ = 0.9f;
  std::vector<Contact> contacts_;
  // Each living enemy's, in the order of ShooterEnemy::All() at the last look.
  std::vector<std::pair<const shooter::ShooterEnemy*, Sight>> sights_, nextSights_;
  std::unordered_map<const shooter::ShooterPickup*, Supply> supplies_;
  std::vector<Supply> known_;
  const Radar* radar_ = nullptr;
  double nextSupplyLook_ = 0;
  eng::Vec3 lastHeard_{0.f};
  double lastHeardAt_ = -1;
};

}  // namespace game
