/*
 * Checks that the global store works from a fallback until SetPrefs installs another, and that the
 * fallback returns with its own values when null is set.
 */
#include <gtest/gtest.h>

#include "platform/prefs.h"
#include "runtime/prefs/memory_prefs.h"

namespace {

TEST(GlobalPrefs, WorksBeforeAnyStoreIsInstalledAndFollowsTheInstalledOne) {
  eng::Prefs().SetInt("fallback", 1);
  EXPECT_EQ(eng::Prefs().GetInt("fallback"), 1);

  eng::MemoryPrefStore installed;
  eng::SetPrefs(&installed);
  EXPECT_EQ(eng::Prefs().GetInt("fallback"), 0);
  eng::Prefs().SetInt("music", 2);
  EXPECT_EQ(installed.GetInt("music"), 2);

  // The installed store is a local, so it must be withdrawn before it is destroyed.
  eng::SetPrefs(nullptr);
  EXPECT_EQ(eng::Prefs().GetInt("fallback"), 1);
  EXPECT_EQ(eng::Prefs().GetInt("music"), 0);
}

}  // namespace
