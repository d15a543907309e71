// The larger run of the kill harness: `kill_run [KILLS]` (500 by default)
// kills the store writer that many times and prints what it found.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "../../tests/mission/kill_harness.h"

int main(int argc, char** argv) {
  const int kills = argc > 1 ? std::atoi(argv[1]) : 500;
  std::string folder = (std::filesystem::temp_directory_path() / "kills-XXXXXX").string();
  if (!mkdtemp(folder.data())) return 2;
  sftest::KillReport r = sftest::RunKillHarness(folder + "/prefs.db", kills, 7);
  std::filesystem::remove_all(folder);
  std::printf("%d kills, %ld acknowledged operations: %d lost, %d torn, %d unopenable\n", r.kills,
              r.acknowledged, r.lost, r.torn, r.unopenable);
  if (!r.firstFault.empty()) std::printf("first fault: %s\n", r.firstFault.c_str());
  return r.lost + r.torn + r.unopenable == 0 ? 0 : 1;
}
