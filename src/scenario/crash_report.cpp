#include "scenario/crash_report.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace scenario {

namespace {

// Filled before each line runs, so the handler itself allocates nothing to
// know where the script was.
char g_where[512] = "(before the first line)";
char g_source[256] = "";
volatile int g_passed = 0, g_failed = 0;
unsigned g_seed = 1;

const char* SignalName(int sig) {
  switch (sig) {
    case SIGSEGV:
      return "SIGSEGV";
    case SIGBUS:
      return "SIGBUS";
    case SIGFPE:
      return "SIGFPE";
    case SIGILL:
      return "SIGILL";
    case SIGABRT:
      return "SIGABRT";
    default:
      return "signal";
  }
}

void Append(char* out, size_t size, const char* text) {
  size_t used = std::strlen(out);
  if (used + 1 < size) std::strncat(out, text, size - used - 1);
}

// The function a return address lies in, demangled where that works. The
// process is going down: demangling may allocate, and a heap broken by the
// crash may stop it, which costs the backtrace but not the exit code.
void FrameName(void* address, char* out, size_t size) {
  Dl_info info{};
  if (dladdr(address, &info) && info.dli_sname) {
    int status = 0;
    char* plain = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
    std::snprintf(out, size, "%s", status == 0 && plain ? plain : info.dli_sname);
    std::free(plain);
    if (char* args = std::strchr(out, '(')) *args = '\0';  // the name says enough
    return;
  }
  const char* file = info.dli_fname ? std::strrchr(info.dli_fname, '/') : nullptr;
  std::snprintf(out, size, "%s+%#lx", file ? file + 1 : "?",
                (unsigned long)((char*)address - (char*)info.dli_fbase));
}

// The C library's own frames on top of the stack: raise, abort, kill.
bool RaisingTheSignal(void* address, const char* name) {
  Dl_info info{};
  if (dladdr(address, &info) && info.dli_fname && std::strstr(info.dli_fname, "libc.so"))
    return true;
  for (const char* libc : {"raise", "abort", "gsignal", "pthread_kill", "__pthread_kill"})
    if (std::strcmp(name, libc) == 0) return true;
  return false;
}

void OnCrash(int sig) {
  // A second fault while reporting ends the process at once.
  std::signal(SIGSEGV, SIG_DFL);
  std::signal(SIGABRT, SIG_DFL);
  static char line[2048];
  std::snprintf(line, sizeof line,
                "%s: crashed: %s (%s) while running \"%s\"; backtrace: ", g_where, SignalName(sig),
                strsignal(sig), g_source);
  void* frames[32];
  int n = backtrace(frames, 32);
  // Frames 0 and 1 are this handler and the signal trampoline.
  int shown = 0;
  for (int i = 2; i < n && shown < 8; ++i) {
    char name[256];
    FrameName(frames[i], name, sizeof name);
    if (shown == 0 && RaisingTheSignal(frames[i], name))
      continue;  // how the signal was raised, not where
    if (shown++) Append(line, sizeof line, " < ");
    Append(line, sizeof line, name);
  }
  Append(line, sizeof line, "\n");
  char counts[96];
  std::snprintf(counts, sizeof counts, "seed %u\n%d passed, %d failed\n", g_seed, g_passed,
                g_failed + 1);
  [[maybe_unused]] ssize_t a = write(STDOUT_FILENO, line, std::strlen(line));
  [[maybe_unused]] ssize_t b = write(STDOUT_FILENO, counts, std::strlen(counts));
  _exit(kCrashExitCode);
}

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction g_before[sizeof kSignals / sizeof kSignals[0]];

}  // namespace

CrashReport::CrashReport(unsigned seed) {
  g_seed = seed;
  // The report needs stack to run on even when the crash was a stack overflow.
  static char altStack[64 * 1024];
  stack_t st{};
  st.ss_sp = altStack;
  st.ss_size = sizeof altStack;
  sigaltstack(&st, nullptr);
  struct sigaction sa {};
  sa.sa_handler = OnCrash;
  sa.sa_flags = SA_ONSTACK;
  sigemptyset(&sa.sa_mask);
  for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &sa, &g_before[i]);
}

CrashReport::~CrashReport() {
  for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &g_before[i], nullptr);
}

void SetCrashContext(const std::string& fileLine, const std::string& source, int passed,
                     int failed) {
  std::snprintf(g_where, sizeof g_where, "%s", fileLine.c_str());
  std::snprintf(g_source, sizeof g_source, "%s", source.c_str());
  g_passed = passed;
  g_failed = failed;
}

}  // namespace scenario
