// Milliseconds since the process started (taken at static initialisation,
// before main), for the start-up measurements.
#pragma once

#include <chrono>

namespace app {

inline const std::chrono::steady_clock::time_point kProcessStart = std::chrono::steady_clock::now();

inline double MillisecondsSinceStart() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProcessStart)
      .count();
}

}  // namespace app
