#include "runtime/core/log.h"

#include <cstdio>
#include <iostream>

#include "runtime/core/world.h"

namespace eng {

namespace {
FILE* g_file = nullptr;
std::string g_path;
long g_written = 0;
bool g_stderr = true;
// Some diagnostic lines come every frame; the file is rolled over so that a
// long session cannot fill the disk.
constexpr long kMaxLogBytes = 4L << 20;

void RollOver() {
  std::fclose(g_file);
  std::rename(g_path.c_str(), (g_path + ".old").c_str());
  g_file = std::fopen(g_path.c_str(), "we");
  g_written = 0;
}
}  // namespace

void SetLogFile(const std::string& path) {
  if (g_file) std::fclose(g_file);
  g_path = path;
  // Close-on-exec ("e"): the browser the game launches must not inherit it.
  g_file = path.empty() ? nullptr : std::fopen(path.c_str(), "ae");
  g_written = g_file ? std::ftell(g_file) : 0;
}

void SetLogToStderr(bool on) {
  g_stderr = on;
}

void WriteLog(LogLevel level, std::string_view line) {
  const char* tag = level == LogLevel::Warning ? "warning: " : "";
  // Warnings always reach the terminal; the chatty informational lines
  // (some come every physics step) only when asked for.
  if (g_stderr || level == LogLevel::Warning) std::cerr << tag << line << '\n';
  if (g_file) {
    g_written += std::fprintf(g_file, "%s%.*s\n", tag, int(line.size()), line.data());
    std::fflush(g_file);
    if (g_written > kMaxLogBytes) RollOver();
  }
  if (World* w = World::CurrentOrNull())
    if (w->journal().recordHistory)
      w->journal().logs.emplace_back(w->frameCount(), std::string(line));
}

}  // namespace eng
