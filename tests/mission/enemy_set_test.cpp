// The enemy marker's set of known enemies holds exactly what it was given,
// however many and whatever their addresses, and forgets what it lost.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/mission/enemy_set.h"

namespace {

// Never read: only their addresses count.
const shooter::ShooterEnemy* At(uintptr_t address) {
  return reinterpret_cast<const shooter::ShooterEnemy*>(address);
}

TEST(EnemySet, HoldsExactlyItsMembersAsTheyComeAndGo) {
  struct Case {
    const char* what;
    uintptr_t first, stride;
    size_t count;
  };
  // Slots of one size lie a cache line or a block apart; a few collide.
  const Case cases[] = {
      {"one", 0x10000, 64, 1},
      {"two side by side", 0x10000, 64, 2},
      {"a crowd", 0x7f0000000000, 192, 1000},
      {"a block apart", 0x20000, 65536, 300},
      {"odd addresses", 0x12345, 8, 77},
  };
  for (const Case& c : cases) {
    std::vector<const shooter::ShooterEnemy*> members;
    for (size_t i = 0; i < c.count; ++i) members.push_back(At(c.first + i * c.stride));
    game::EnemySet set;
    EXPECT_FALSE(set.Holds(members[0])) << c.what << ": empty";
    set.Assign(members);
    EXPECT_EQ(set.size(), c.count) << c.what;
    for (const shooter::ShooterEnemy* e : members) EXPECT_TRUE(set.Holds(e)) << c.what;
    // Between and beyond the members.
    for (size_t i = 0; i <= c.count; ++i) {
      EXPECT_FALSE(set.Holds(At(c.first + i * c.stride + c.stride / 2))) << c.what << " " << i;
      EXPECT_FALSE(set.Holds(At(c.first + (c.count + i) * c.stride))) << c.what << " " << i;
    }
    // Losing every other one keeps the rest and forgets the lost.
    std::vector<const shooter::ShooterEnemy*> kept;
    for (size_t i = 0; i < c.count; i += 2) kept.push_back(members[i]);
    set.Assign(kept);
    for (size_t i = 0; i < c.count; ++i) EXPECT_EQ(set.Holds(members[i]), i % 2 == 0) << c.what;
    set.Assign({});
    EXPECT_TRUE(set.empty()) << c.what;
    EXPECT_FALSE(set.Holds(members[0])) << c.what;
  }
}

}  // namespace
