// Finding the browser launcher: without it the game says that no browser
// could be opened instead of starting a child that can only fail.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "runtime/desktop_backend/desktop_backend.h"

namespace {

TEST(FindProgram, TheFirstExecutableOnThePathOrNothing) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("find-program-" + std::to_string(::getpid()));
  fs::create_directories(dir / "a");
  fs::create_directories(dir / "b");
  std::ofstream(dir / "a" / "launcher") << "not executable";
  std::ofstream(dir / "b" / "launcher") << "#!/bin/sh\n";
  fs::permissions(dir / "b" / "launcher", fs::perms::owner_all);
  const std::string path =
      (dir / "missing").string() + "::" + (dir / "a").string() + ":" + (dir / "b").string();
  EXPECT_EQ(eng::FindProgram("launcher", path.c_str()), (dir / "b" / "launcher").string());
  EXPECT_EQ(eng::FindProgram("launcher", (dir / "a").string().c_str()), "");
  EXPECT_EQ(eng::FindProgram("launcher", ""), "");
  fs::remove_all(dir);
}

}  // namespace
