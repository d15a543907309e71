#include "app/run.h"

#include <iostream>

#include "app/host.h"
#include "runtime/headless/headless_backend.h"
#include "scenario/scenario_runner.h"
#if __has_include("runtime/desktop/desktop_backend.h")
#include "runtime/desktop/desktop_backend.h"
#define SF_HAVE_DESKTOP 1
#endif

namespace app {

namespace {
int RunHeadless(const Options& options) {
  Host host(options);
  auto backend = std::make_unique<eng::HeadlessBackend>(options.width, options.height);
  eng::HeadlessBackend* headless = backend.get();
  host.Prepare(std::move(backend));
  if (!options.scenario.empty()) return scenario::RunScenarioFile(host, *headless, options.scenario);
  host.StartFirstScene();
  double limit = options.quitAfter > 0 ? options.quitAfter : 10;
  while (!host.world().quitRequested() && host.world().realtime() < limit) host.Frame();
  return 0;
}
}  // namespace

int Run(const Options& options) {
  if (options.headless) return RunHeadless(options);
#ifdef SF_HAVE_DESKTOP
  return RunDesktop(options);
#else
  std::cerr << "strikeforce: this build has no window support; running headless\n";
  return RunHeadless(options);
#endif
}

}  // namespace app
