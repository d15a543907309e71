#pragma once

#include "app/options.h"

namespace app {
// Runs the game as the options say; returns the process exit code.
int Run(const Options& options);
int RunDesktop(const Options& options);
}
