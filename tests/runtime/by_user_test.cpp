// The bridge's table of characters by user id: the step walks it in id
// order, and look-ups and removals must find the one entry whatever the
// order the entries came in.
#include <gtest/gtest.h>

#include <vector>

#include "runtime/physics_bridge/bridge_state.h"

namespace {

using eng::bridge::ByUser;

TEST(ByUser, KeepsEntriesInIdOrderAndFindsAndDropsEachOne) {
  ByUser<int> table;
  for (uint64_t user : {5, 2, 9, 7}) table[user] = int(user) * 10;
  table[2] += 1;  // an existing entry, not a second one
  std::vector<uint64_t> order;
  for (auto& [user, value] : table) order.push_back(user);
  EXPECT_EQ(order, (std::vector<uint64_t>{2, 5, 7, 9}));
  EXPECT_EQ(table.find(2)->second, 21);
  EXPECT_EQ(table.find(8), table.end());

  table.erase(5);
  table.erase(6);  // absent: nothing happens
  EXPECT_EQ(table.size(), 3u);
  EXPECT_EQ(table.find(5), table.end());
  EXPECT_EQ(table.find(7)->second, 70);
  EXPECT_EQ(table.find(9)->second, 90);
}

}  // namespace
