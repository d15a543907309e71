/*
 * Points XDG_DATA_HOME at a scratch folder and checks that DefaultPrefPath names prefs.db beneath
 * it, in a folder that already exists.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "runtime/prefs/pref_path.h"
#include "temp_folder.h"

namespace {

TEST(DefaultPrefPath, LivesInTheUsersDataFolderWhichExists) {
  TempFolder folder;
  setenv("XDG_DATA_HOME", folder.path().c_str(), 1);
  std::filesystem::path path = eng::DefaultPrefPath();
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(path.filename(), "prefs.db");
  // A match at position 0 means the path starts with the scratch folder.
  EXPECT_EQ(path.string().rfind(folder.path().string(), 0), 0u) << path;
  EXPECT_TRUE(std::filesystem::is_directory(path.parent_path())) << path;
}

}  // namespace
