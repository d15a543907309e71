/*
 * Chooses how the game runs and contains the headless run. Run picks by build and, on desktop, by
 * --headless; RunHeadless then plays a scenario, the benchmark or plain frames.
 */
#include "app/run.h"

#include <iostream>

#include "app/host.h"
#include "app/mission_bench.h"
#include "app/scratch_store.h"
#include "runtime/headless/headless_backend.h"
#include "scenario/scenario_runner.h"

namespace app {

int RunHeadless(Options options, const std::function<void(Host&)>& configure) {
  // Declared before the host, so it is destroyed after it.
  ScratchStore scratch(options);
  Host host(options);
  if (configure) configure(host);
  auto backend = std::make_unique<eng::HeadlessBackend>(options.width, options.height);
  // The move below empties the unique_ptr, and the scenario runner still needs the backend by its
  // headless type.
  eng::HeadlessBackend* headless = backend.get();
  host.Prepare(std::move(backend));
  if (!options.scenario.empty())
    return scenario::RunScenarioFile(host, *headless, options.scenario);
  host.StartFirstScene();
  if (options.benchEnemies > 0) {
    MissionBench bench(options.benchEnemies, options.benchFrames);
    // Frame does all the work, so the body is empty.
    while (bench.Frame(host)) {
    }
    std::cout << MissionBench::Report(bench.Figures(host)) << std::endl;
    return 0;
  }
  // Without a positive --quit-after the run stops at 10 seconds, as there is no window to close.
  double limit = options.quitAfter > 0 ? options.quitAfter : 10;
  while (!host.world().quitRequested() && host.world().realtime() < limit) host.Frame();
  return 0;
}

int Run(const Options& options) {
#if defined(SF_HAVE_WEB)
  return RunWeb(options);  // headless runs too, so they may use the page's store
#elif defined(SF_HAVE_DESKTOP)
  if (options.headless) return RunHeadless(options);
  return RunDesktop(options);
#else
  if (!options.headless)
    std::cerr << "strikeforce: this build has no window support; running headless\n";
  return RunHeadless(options);
#endif
}

}  // namespace app
