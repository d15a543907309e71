// A crash in the middle of a scenario still reports: one failure line with
// the script's file and line, the signal and a short backtrace, then the
// counts, and the run exits with a code of its own.
#pragma once

#include <string>

namespace scenario {

constexpr int kCrashExitCode = 3;

// While it lives, the signals a crash raises (segmentation fault, bus error,
// arithmetic fault, illegal instruction, abort) are reported; the handlers
// that were there before come back afterwards. `seed` is printed with the
// counts, as a finished run prints it. A browser build has no signals: there
// it does nothing.
class CrashReport {
 public:
  explicit CrashReport(unsigned seed);
  ~CrashReport();
  CrashReport(const CrashReport&) = delete;
  CrashReport& operator=(const CrashReport&) = delete;
};

// The line about to run and the counts so far, for the report.
void SetCrashContext(const std::string& fileLine, const std::string& source, int passed,
                     int failed);

}  // namespace scenario
