// The mission benchmark mode (--bench-mission N): the crowded mission with
// N enemies, played frame by frame in whichever loop the build has (headless,
// the window, the page), then a number of frames timed. The same code times
// the same frames natively and in a browser, so their figures compare.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace app {

class Host;

struct MissionBenchFigures {
  int enemies = 0;   // alive when the timing ended
  int fighting = 0;  // of them, those fighting
  bool inPlay = false;
  int frames = 0;
  int width = 0, height = 0;
  double workMeanUs = 0;  // inside the game's frame: logic, physics and drawing if any
  double workMedianUs = 0;
  double betweenMedianMs = 0;  // frame end to frame end: what a player waits
};

class MissionBench {
 public:
  MissionBench(int enemies, int frames);

  // Plays one frame of the host, with the set-up step that is due before
  // it; false once the timed frames are done.
  bool Frame(Host& host);
  MissionBenchFigures Figures(Host& host) const;
  // One line: "mission bench: 36 enemies (36 fighting, in play), ...".
  static std::string Report(const MissionBenchFigures& f);

 private:
  using Clock = std::chrono::steady_clock;
  int enemies_, frames_;
  int played_ = 0;  // frames since the mission scene came up
  std::vector<double> workUs_, betweenMs_;
  Clock::time_point lastEnd_{};
};

}  // namespace app
