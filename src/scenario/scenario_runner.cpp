#include "scenario/scenario_runner.h"

#include <iostream>

#include "app/host.h"
#include "runtime/headless/headless_backend.h"

namespace scenario {
int RunScenarioFile(app::Host& host, eng::HeadlessBackend&, const std::string& path) {
  std::cerr << "scenario runner not ready: " << path << "\n";
  host.StartFirstScene();
  for (int i = 0; i < 300; ++i) host.Frame();
  std::cout << "0 passed, 0 failed\n";
  return 0;
}
}  // namespace scenario
