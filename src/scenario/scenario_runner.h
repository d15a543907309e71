// Runs a scenario script against the real game, headless.
#pragma once

#include <string>

namespace app {
class Host;
}
namespace eng {
class HeadlessBackend;
}

namespace scenario {
// Returns 0 when every expectation passed, 1 when one failed, 2 when the
// script is wrong.
int RunScenarioFile(app::Host& host, eng::HeadlessBackend& backend, const std::string& path);
}  // namespace scenario
