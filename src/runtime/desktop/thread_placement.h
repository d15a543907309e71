// Where the game's main thread and a CPU rasterizer's threads run, and how
// the scheduler treats them. On two cores the main thread and two raster
// threads share the cores, and a frame's slowest moments are the main
// thread kept off a core while the raster threads finish the frame before,
// then the raster threads idle while it catches up.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::desktop {

// The environment variable that chooses a placement, for comparing them
// with one build: "off", or words joined by commas (see ParseThreadPlacement).
inline constexpr const char* kThreadPlacementVariable = "SF_THREAD_PLACEMENT";

struct ThreadPlacement {
  // Raster thread k kept on allowed CPU k (modulo their count).
  bool spreadRaster = false;
  // The main thread kept on the first allowed CPU, beside raster thread 0.
  bool mainOnFirst = false;
  // The main thread kept on the last allowed CPU, beside the last raster
  // thread (raster thread 1 on two CPUs), raster thread 0 alone.
  bool mainOnLast = false;
  // Raster threads as batch work: their wake-ups do not preempt the main
  // thread, they wait for its slice to end.
  bool batchRaster = false;
  bool batchMain = false;
  // A shorter time slice for the main thread, in microseconds (0: the
  // scheduler's own), so that it gets a core back sooner when it wakes.
  int mainSliceUs = 0;
  // A nice value above the main thread's for the raster threads (0: left
  // alone), so that the main thread's wake-up wins the core it shares with
  // one of them a little more often, without the raster threads losing
  // their turn to it outright.
  int rasterNice = 0;
  // A shorter time slice for the raster threads, in microseconds (0: the
  // scheduler's own, about 3 ms here): a raster thread runs out its slice
  // before the main thread it shares a core with may take it, so the main
  // thread's short step waits that long.
  int rasterSliceUs = 0;

  bool Empty() const {
    return !spreadRaster && !mainOnFirst && !mainOnLast && !batchRaster && !batchMain &&
           mainSliceUs == 0 && rasterNice == 0 && rasterSliceUs == 0;
  }
};

// The placement used when the variable is not set, for a process allowed
// `allowedCpus` CPUs: the raster threads one to a core on two cores, where
// it was measured to shorten the slowest frames; nothing elsewhere.
ThreadPlacement DefaultThreadPlacement(size_t allowedCpus);

// "off" or a comma-separated list of "spread" (raster threads one to a
// CPU), "pair" (spread, and the main thread on the first CPU), "pair-last"
// (spread, and the main thread on the last CPU), "batch" (raster threads as
// batch work), "main-batch", "main-slice=US" and "raster-slice=US" (100 to
// 100000), "raster-nice=N" (1 to 19). Anything else is refused with a message naming
// the word.
std::optional<ThreadPlacement> ParseThreadPlacement(std::string_view text, std::string* error);

struct ThreadEntry {
  int tid = 0;
  std::string name;  // as the kernel keeps it, at most 15 characters
};

// What one thread is given; only the fields set are applied.
struct ThreadSetting {
  int tid = 0;
  std::vector<int> cpus;  // empty: where it runs is left alone
  bool batch = false;
  int sliceUs = 0;
  int nice = 0;  // 0: left alone
};

// The raster thread's number if `name` is one of the rasterizer's threads.
std::optional<int> RasterThreadNumber(std::string_view name);

// The settings for the process's threads: nothing unless at least two CPUs
// are allowed and the rasterizer's threads are among `threads`. CPUs are
// chosen only from `allowedCpus`; threads other than the main one and the
// raster threads are left alone.
std::vector<ThreadSetting> PlanThreadPlacement(const ThreadPlacement& placement,
                                               const std::vector<int>& allowedCpus, int mainTid,
                                               const std::vector<ThreadEntry>& threads);

// Reads the placement from the environment, the CPUs the process may use
// and its threads, and applies the plan. Call from the main thread once the
// GL context is made (the rasterizer's threads exist from then on), and
// only on a CPU rasterizer. A call that fails is logged once and otherwise
// ignored. Does nothing outside Linux.
void PlaceRasterThreads();

}  // namespace eng::desktop
