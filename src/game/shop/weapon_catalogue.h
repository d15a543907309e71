// The five weapons of the shop, numbered as "Gun" and `gunno` number them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace game::shop {

struct Weapon {
  // Shown under the weapon, all in one style; the stored keys and the weapon
  // numbers keep the weapons' own names (1 MP5 ... 4 ShotGun, 5 Sniper).
  std::string_view name;
  std::string_view priceText;  // shown while not owned; empty for the MP5
  int32_t price;               // in units of "Earnings"; 0 for the MP5
  std::string_view ownedKey;   // "Gun2".."Gun5"; empty: always owned
};

inline constexpr int kFirstWeapon = 1;
inline constexpr int kLastWeapon = 5;

inline constexpr std::array<Weapon, 6> kWeapons = {{
    {"", "", 0, ""},
    {"MP5", "", 0, ""},
    {"M4", "$3000", 3000, "Gun2"},
    {"AK-47", "$7000", 7000, "Gun3"},
    {"SHOTGUN", "$10000", 10000, "Gun4"},
    {"SNIPER", "$12000", 12000, "Gun5"},
}};

inline bool IsWeapon(int n) {
  return n >= kFirstWeapon && n <= kLastWeapon;
}
// The MP5 needs no key; the others are owned only when their key reads 1.
bool IsOwned(int n);

}  // namespace game::shop
