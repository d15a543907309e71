// How well the bot plays: the limits a player's eyes and thumbs put on
// aiming, and a few habits.
#pragma once

#include <string>
#include <vector>

namespace game {

struct BotProfile {
  std::string name;
  float reaction = 0.2f;     // seconds from first seeing an enemy to acting on it
  float turnSpeed = 540;     // top turn of the view, degrees per second
  float aimNoise = 0.5f;     // spread of where the aim settles, degrees (one sigma)
  float aimSettle = 0.35f;   // seconds between fresh aim errors
  float fireCone = 2.5f;     // fires while the aim is this close to the enemy, degrees
  float closeDistance = 14;  // stops walking at this distance from an enemy he sees
  bool sprint = true;        // sprints between fights
  float aimHeight = 1.15f;   // where on an enemy he aims, metres above the feet (chest; head ~1.6)
  float aimBeyond = 15;      // aims down the sights at enemies farther than this (0 = never)
  float lowHealth = 45;      // goes for a health pack below this
  int lowReserve = 90;       // picks up rounds when the reserve falls below this
};

// "expert" and "novice"; null for any other name.
const BotProfile* FindProfile(const std::string& name);
std::vector<std::string> ProfileNames();

}  // namespace game
