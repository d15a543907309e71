#include "runtime/core/log.h"

#include <cstdio>
#include <iostream>

#include "runtime/core/world.h"

namespace eng {

namespace {
FILE* g_file = nullptr;
bool g_stderr = true;
}  // namespace

void SetLogFile(const std::string& path) {
  if (g_file) std::fclose(g_file);
  g_file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

void SetLogToStderr(bool on) { g_stderr = on; }

void WriteLog(LogLevel level, std::string_view line) {
  const char* tag = level == LogLevel::Warning ? "warning: " : "";
  // Warnings always reach the terminal; the chatty informational lines
  // (some come every physics step) only when asked for.
  if (g_stderr || level == LogLevel::Warning) std::cerr << tag << line << '\n';
  if (g_file) {
    std::fprintf(g_file, "%s%.*s\n", tag, int(line.size()), line.data());
    std::fflush(g_file);
  }
  if (World* w = World::CurrentOrNull()) w->journal().logs.emplace_back(w->frameCount(), std::string(line));
}

}  // namespace eng
