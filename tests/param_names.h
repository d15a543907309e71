// Parameterised cases named by their meaning, so that ctest's list and a
// failure say which case it was ("Magazines/ReloadTest.X/mag30_left5_reserve100")
// instead of a dump of the case's bytes. A case type gets a PrintTo beside it;
// a type without a name of its own is then named by what PrintTo writes.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace sftest {

struct PrintedName {
  template <class P>
  std::string operator()(const ::testing::TestParamInfo<P>& info) const {
    std::string name;
    for (char c : ::testing::PrintToString(info.param)) {
      if (std::isalnum(static_cast<unsigned char>(c)))
        name += c;
      else if (c == '-')
        name += 'm';  // minus: test names take letters, digits and _ only
      else if (!name.empty() && name.back() != '_')
        name += '_';
    }
    return name;
  }
};

}  // namespace sftest
