// Runs a scenario script against the small test build (data/) in this
// process and keeps what it printed.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/host.h"
#include "runtime/headless/headless_backend.h"
#include "scenario/scenario_runner.h"

namespace scenariotest {

namespace fs = std::filesystem;

struct Outcome {
  int code;
  std::string output;
  // Drops trailing newlines first, so the result is the last line with text, or an empty string
  // when nothing was printed.
  std::string LastLine() const {
    std::string s = output;
    while (!s.empty() && s.back() == '\n') s.pop_back();
    return s.substr(s.rfind('\n') == std::string::npos ? 0 : s.rfind('\n') + 1);
  }
};

// Every Run in one test uses the same directory, so the store written by one run is what the next
// one reads.
class Runner : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "sf-runner-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }

  Outcome Run(const std::string& text, int width = 1280, int height = 800, unsigned seed = 1) {
    script = (dir / "case.txt").string();
    std::ofstream(script) << text;
    app::Options options;
    options.width = width;
    options.height = height;
    options.seed = seed;
    options.headless = true;
    options.scenario = script;
    options.data = SF_SCENARIO_TEST_DATA;
    options.prefs = (dir / "prefs.db").string();
    std::ostringstream captured;
    // Everything written to std::cout goes to the captured stream until the old buffer is put
    // back, which must happen before captured is destroyed.
    std::streambuf* old = std::cout.rdbuf(captured.rdbuf());
    int code;
    {
      // The inner scope ends the host before the buffer is restored, so what it prints while
      // shutting down is captured too.
      app::Host host(options);
      auto backend = std::make_unique<eng::HeadlessBackend>(options.width, options.height);
      // Ownership moves to the host in Prepare, so the plain pointer is taken first and is valid
      // only while the host lives.
      eng::HeadlessBackend* headless = backend.get();
      host.Prepare(std::move(backend));
      code = scenario::RunScenarioFile(host, *headless, script);
    }
    std::cout.rdbuf(old);
    return {code, captured.str()};
  }
  // Uses the path set by the latest Run, so call it after Run.
  std::string At(int line) { return script + ":" + std::to_string(line) + ": "; }

  fs::path dir;
  std::string script;
};

}  // namespace scenariotest
