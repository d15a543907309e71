// Every random choice of a run comes from --seed: a mission played twice
// with one seed ends the same, and another seed plays it differently.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/host.h"
#include "platform/shooter.h"
#include "runtime/headless/headless_backend.h"
#include "scenario/scenario_runner.h"

namespace fs = std::filesystem;

namespace {

// Where every enemy and the player stand after a few seconds of a fight,
// and how much health each has left.
std::string PlayMission(unsigned seed) {
  std::string pattern = (fs::temp_directory_path() / "sf-seed-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return "no temporary folder";
  fs::path dir = pattern;
  // The player stands in front of the first enemy, which fires at will.
  std::ofstream(dir / "fight.txt") << "pref set currentLevel 1\nload GamePlay1\n"
                                      "call @Para.ObjectiveOK\nframes 2\n"
                                      "move @ShooterPlayer to -7 0 24\nwait 8\n";
  app::Options options;
  options.headless = true;
  options.seed = seed;
  options.data = SF_GAME_DATA;
  options.prefs = (dir / "prefs.db").string();
  options.scenario = (dir / "fight.txt").string();
  std::ostringstream state, quiet;
  std::streambuf* old = std::cout.rdbuf(quiet.rdbuf());
  {
    app::Host host(options);
    auto backend = std::make_unique<eng::HeadlessBackend>(options.width, options.height);
    eng::HeadlessBackend* headless = backend.get();
    host.Prepare(std::move(backend));
    scenario::RunScenarioFile(host, *headless, options.scenario);
    for (shooter::ShooterEnemy* e : shooter::ShooterEnemy::All()) {
      eng::Vec3 p = e->transform().position();
      state << e->gameObject()->name() << " " << p.x << " " << p.y << " " << p.z << " "
            << e->hitPoints << "\n";
    }
    for (eng::Component* c : eng::FindComponentsOfType(eng::TypeOf<shooter::ShooterPlayer>(), true))
      state << "player " << static_cast<shooter::ShooterPlayer*>(c)->hitPoints << "\n";
  }
  std::cout.rdbuf(old);
  fs::remove_all(dir);
  return state.str();
}

TEST(Seed, OneSeedRepeatsARunAndAnotherChangesIt) {
  std::string first = PlayMission(1);
  ASSERT_NE(first.find("player"), std::string::npos) << first;
  EXPECT_EQ(PlayMission(1), first);
  EXPECT_NE(PlayMission(2), first);
}

}  // namespace
