#pragma once

#include <functional>

#include "app/options.h"

namespace app {
class Host;
// Runs the game as the options say; returns the process exit code.
int Run(const Options& options);
// `configure` may set up the host before it loads anything.
int RunHeadless(Options options, const std::function<void(Host&)>& configure = {});
int RunDesktop(const Options& options);
int RunWeb(const Options& options);  // the browser build
}  // namespace app
