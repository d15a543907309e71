#include "runtime/desktop/thread_placement.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <utility>

#if defined(__linux__)
#include <dirent.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#endif

namespace eng::desktop {

ThreadPlacement DefaultThreadPlacement(size_t allowedCpus) {
  ThreadPlacement p;
  // Three threads on two cores: with the raster threads kept one to a core
  // and the main thread free to run on either, the slowest frames were
  // shorter in nearly every round measured against leaving all three free:
  // the two no longer queue on one core while the other runs the main
  // thread's short work. Not measured with more cores, so left alone there.
  p.spreadRaster = allowedCpus == 2;
  return p;
}

namespace {

// The number after `prefix` in `word`: nullopt if `word` does not start
// with it, and -1 if what follows is not a whole number.
std::optional<int> NumberAfter(std::string_view word, std::string_view prefix) {
  if (word.substr(0, prefix.size()) != prefix) return std::nullopt;
  const std::string_view digits = word.substr(prefix.size());
  int n = 0;
  const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (digits.empty() || ec != std::errc() || ptr != digits.data() + digits.size() || n < 0)
    return -1;
  return n;
}

}  // namespace

std::optional<ThreadPlacement> ParseThreadPlacement(std::string_view text, std::string* error) {
  ThreadPlacement p;
  if (text == "off") return p;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(',', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(start, end - start);
    if (word == "spread") {
      p.spreadRaster = true;
    } else if (word == "pair") {
      p.spreadRaster = p.mainOnFirst = true;
    } else if (word == "pair-last") {
      p.spreadRaster = p.mainOnLast = true;
    } else if (word == "batch") {
      p.batchRaster = true;
    } else if (word == "main-batch") {
      p.batchMain = true;
    } else if (auto us = NumberAfter(word, "main-slice="), rus = NumberAfter(word, "raster-slice=");
               us || rus) {
      const int slice = us ? *us : *rus;
      // The kernel takes slices from 0.1 to 100 ms.
      if (slice < 100 || slice > 100000) {
        if (error)
          *error = "\"" + std::string(word) + "\": the slice is microseconds from 100 to 100000";
        return std::nullopt;
      }
      (us ? p.mainSliceUs : p.rasterSliceUs) = slice;
    } else if (auto nice = NumberAfter(word, "raster-nice=")) {
      // Above the main thread's only: lowering a nice value needs privilege.
      if (*nice < 1 || *nice > 19) {
        if (error) *error = "\"" + std::string(word) + "\": the nice value is from 1 to 19";
        return std::nullopt;
      }
      p.rasterNice = *nice;
    } else {
      if (error)
        *error = "\"" + std::string(word) +
                 "\" is not one of off, spread, pair, pair-last, batch, main-batch, "
                 "main-slice=US, raster-slice=US, raster-nice=N";
      return std::nullopt;
    }
    start = end + 1;
  }
  if (p.batchMain && p.mainSliceUs) {
    if (error) *error = "main-batch and main-slice cannot be combined";
    return std::nullopt;
  }
  if (p.batchRaster && p.rasterSliceUs) {
    if (error) *error = "batch and raster-slice cannot be combined";
    return std::nullopt;
  }
  if (p.mainOnFirst && p.mainOnLast) {
    if (error) *error = "pair and pair-last cannot be combined";
    return std::nullopt;
  }
  return p;
}

std::optional<int> RasterThreadNumber(std::string_view name) {
  // Mesa's rasterizer names its threads after itself and their number.
  const std::optional<int> n = NumberAfter(name, "llvmpipe-");
  if (!n || *n < 0) return std::nullopt;
  return n;
}

std::vector<ThreadSetting> PlanThreadPlacement(const ThreadPlacement& placement,
                                               const std::vector<int>& allowedCpus, int mainTid,
                                               const std::vector<ThreadEntry>& threads) {
  std::vector<int> cpus = allowedCpus;
  std::sort(cpus.begin(), cpus.end());
  cpus.erase(std::unique(cpus.begin(), cpus.end()), cpus.end());
  std::vector<std::pair<int, int>> raster;  // number, tid
  bool mainFound = false;
  for (const ThreadEntry& t : threads) {
    if (t.tid == mainTid) {
      mainFound = true;
    } else if (auto n = RasterThreadNumber(t.name)) {
      raster.emplace_back(*n, t.tid);
    }
  }
  std::vector<ThreadSetting> plan;
  if (cpus.size() < 2 || raster.empty() || placement.Empty()) return plan;
  std::sort(raster.begin(), raster.end());

  if (mainFound && (placement.mainOnFirst || placement.mainOnLast || placement.batchMain ||
                    placement.mainSliceUs)) {
    ThreadSetting s;
    s.tid = mainTid;
    if (placement.mainOnFirst) s.cpus = {cpus.front()};
    if (placement.mainOnLast) s.cpus = {cpus.back()};
    s.batch = placement.batchMain;
    s.sliceUs = placement.mainSliceUs;
    plan.push_back(s);
  }
  if (placement.spreadRaster || placement.batchRaster || placement.rasterNice ||
      placement.rasterSliceUs) {
    // By their order rather than their numbers, so that a gap in the
    // numbering still puts one thread on each CPU.
    for (size_t k = 0; k < raster.size(); ++k) {
      ThreadSetting s;
      s.tid = raster[k].second;
      if (placement.spreadRaster) s.cpus = {cpus[k % cpus.size()]};
      s.batch = placement.batchRaster;
      s.nice = placement.rasterNice;
      s.sliceUs = placement.rasterSliceUs;
      plan.push_back(s);
    }
  }
  return plan;
}

#if defined(__linux__)
namespace {

// The C library has no wrapper for it here; the layout is the kernel's.
struct SchedAttr {
  uint32_t size;
  uint32_t policy;
  uint64_t flags;
  int32_t nice;
  uint32_t priority;
  uint64_t runtime;
  uint64_t deadline;
  uint64_t period;
};

std::vector<ThreadEntry> ProcessThreads() {
  std::vector<ThreadEntry> threads;
  DIR* dir = opendir("/proc/self/task");
  if (!dir) return threads;
  while (dirent* e = readdir(dir)) {
    int tid = 0;
    const char* end = e->d_name + std::strlen(e->d_name);
    const auto [ptr, ec] = std::from_chars(e->d_name, end, tid);
    if (ec != std::errc() || ptr != end) continue;
    std::ifstream comm(std::string("/proc/self/task/") + e->d_name + "/comm");
    ThreadEntry t;
    t.tid = tid;
    std::getline(comm, t.name);
    threads.push_back(std::move(t));
  }
  closedir(dir);
  return threads;
}

std::vector<int> AllowedCpus() {
  std::vector<int> cpus;
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return cpus;
  for (int c = 0; c < CPU_SETSIZE; ++c)
    if (CPU_ISSET(c, &set)) cpus.push_back(c);
  return cpus;
}

class FailureLog {
 public:
  void Failed(const char* what, int tid) {
    if (logged_) return;
    logged_ = true;
    std::fprintf(stderr, "desktop: threads left where they were: %s for thread %d: %s\n", what, tid,
                 std::strerror(errno));
  }

 private:
  bool logged_ = false;
};

void Apply(const ThreadSetting& s, FailureLog& log) {
  if (!s.cpus.empty()) {
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int c : s.cpus) CPU_SET(c, &set);
    if (sched_setaffinity(s.tid, sizeof set, &set) != 0) log.Failed("sched_setaffinity", s.tid);
  }
  if (s.batch) {
    sched_param none{};
    if (sched_setscheduler(s.tid, SCHED_BATCH, &none) != 0) log.Failed("SCHED_BATCH", s.tid);
  }
  // Before the slice, which keeps the nice value it finds.
  if (s.nice > 0 && setpriority(PRIO_PROCESS, id_t(s.tid), s.nice) != 0)
    log.Failed("setpriority", s.tid);
  if (s.sliceUs > 0) {
    // The call sets the nice value as well: keep the thread's own.
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, id_t(s.tid));
    if (errno != 0) {
      log.Failed("getpriority", s.tid);
      return;
    }
    SchedAttr attr{};
    attr.size = sizeof attr;
    attr.policy = SCHED_OTHER;
    attr.nice = nice;
    attr.runtime = uint64_t(s.sliceUs) * 1000;
    if (syscall(SYS_sched_setattr, s.tid, &attr, 0u) != 0) log.Failed("sched_setattr", s.tid);
  }
}

}  // namespace

void PlaceRasterThreads() {
  const std::vector<int> cpus = AllowedCpus();
  ThreadPlacement placement = DefaultThreadPlacement(cpus.size());
  if (const char* text = std::getenv(kThreadPlacementVariable)) {
    std::string error;
    auto parsed = ParseThreadPlacement(text, &error);
    if (!parsed) {
      std::fprintf(stderr, "desktop: %s refused, threads left where they were: %s\n",
                   kThreadPlacementVariable, error.c_str());
      return;
    }
    placement = *parsed;
  }
  if (placement.Empty()) return;
  FailureLog log;
  for (const ThreadSetting& s :
       PlanThreadPlacement(placement, cpus, int(syscall(SYS_gettid)), ProcessThreads()))
    Apply(s, log);
}

#else

void PlaceRasterThreads() {}

#endif

}  // namespace eng::desktop
