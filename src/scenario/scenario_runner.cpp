/*
 * Reads a scenario file, parses the whole of it and, when the parser found no errors, lets a
 * Runner carry it out and prints the seed and totals.
 */
#include "scenario/scenario_runner.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "app/host.h"
#include "runtime/headless/headless_backend.h"
#include "scenario/crash_report.h"
#include "scenario/runner.h"
#include "scenario/script.h"

namespace scenario {

int RunScenarioFile(app::Host& host, eng::HeadlessBackend& backend, const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    std::cout << path << ": error: cannot be read" << std::endl;
    return 2;
  }
  std::stringstream text;
  text << in.rdbuf();

  ParseContext context;
  // The parser checks names against the host's own scenes and assets, so a misspelt one is
  // reported before a frame runs.
  context.scenes = host.world().catalogue();
  context.assets = &host.assets();
  Script script = ParseScript(path, text.str(), context);
  if (!script.errors.empty()) {
    // A wrong script runs nothing: every fault is listed at once.
    for (const std::string& e : script.errors) std::cout << e << "\n";
    std::cout << script.errors.size() << (script.errors.size() == 1 ? " error" : " errors")
              << " in the script, nothing run" << std::endl;
    return 2;
  }

  // Built before the runner and so destroyed after it: crash reporting covers the runner's whole
  // life.
  CrashReport crashes(host.options().seed);
  Runner runner(host, backend, path, host.options().verbose || host.options().progress);
  int code = runner.Run(script.commands);
  // The seed repeats the run: every random choice in it came from there.
  std::cout << "seed " << host.options().seed << "\n";
  std::cout << runner.passed() << " passed, " << runner.failed() << " failed" << std::endl;
  return code;
}

}  // namespace scenario
