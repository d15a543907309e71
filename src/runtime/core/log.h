// The game's log: stderr, a log file next to the saved store, and the
// journal that tests read.
#pragma once

#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Info, Warning };

void WriteLog(LogLevel level, std::string_view line);
// Opens (appends to) the log file; "" closes it.
void SetLogFile(const std::string& path);
// Informational lines on stderr too (warnings always go there).
void SetLogToStderr(bool on);

}  // namespace eng
