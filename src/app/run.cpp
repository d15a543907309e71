#include "app/run.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "app/host.h"
#include "runtime/headless/headless_backend.h"
#include "scenario/scenario_runner.h"

namespace app {

namespace {
// A scenario without --prefs runs on a store of its own that goes away
// afterwards, so it never reads or changes the player's saved progress.
struct ScratchStore {
  std::filesystem::path dir;
  explicit ScratchStore(Options& options) {
    if (options.scenario.empty() || !options.prefs.empty()) return;
    std::string pattern =
        (std::filesystem::temp_directory_path() / "strikeforce-scenario-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a scratch store folder");
    dir = pattern;
    options.prefs = (dir / "prefs.db").string();
  }
  ~ScratchStore() {
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }
};

}  // namespace

int RunHeadless(Options options, const std::function<void(Host&)>& configure) {
  ScratchStore scratch(options);
  Host host(options);
  if (configure) configure(host);
  auto backend = std::make_unique<eng::HeadlessBackend>(options.width, options.height);
  eng::HeadlessBackend* headless = backend.get();
  host.Prepare(std::move(backend));
  if (!options.scenario.empty())
    return scenario::RunScenarioFile(host, *headless, options.scenario);
  host.StartFirstScene();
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
