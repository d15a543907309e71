/*
 * Ties the set-up and the timing to a count of the frames played. Each call of Frame does the step
 * that is due, plays one host frame and, after the crowd has had its time, stores two durations.
 * The caller repeats it until it returns false, then passes the result of Figures to Report.
 */
#include "app/mission_bench.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

#include "app/crowded_mission.h"
#include "app/host.h"
#include "game/mission/gui_controller.h"
#include "platform/shooter.h"

namespace app {

namespace {
// As the mission benchmark: two frames for the scene to start, two more
// after the briefing, then three seconds for the crowd to close in.
constexpr int kEnterAt = 2, kCrowdAt = 4, kTimedFrom = kCrowdAt + 180;

double Median(std::vector<double> xs) {
  if (xs.empty()) return 0;
  // With an even count this is the upper of the two middle values: of four, the one at index 2.
  auto mid = xs.begin() + long(xs.size() / 2);
  std::nth_element(xs.begin(), mid, xs.end());
  return *mid;
}
}  // namespace

MissionBench::MissionBench(int enemies, int frames) : enemies_(enemies), frames_(frames) {
  // Room for every timed frame is taken now, so no vector has to grow during the measurement.
  workUs_.reserve(size_t(frames));
  betweenMs_.reserve(size_t(frames));
}

bool MissionBench::Frame(Host& host) {
  eng::World& world = host.world();
  if (played_ == kEnterAt) EnterCrowdedMission(world);
  if (played_ == kCrowdAt) CrowdTheMission(world, enemies_);
  const Clock::time_point start = Clock::now();
  host.Frame();
  const Clock::time_point end = Clock::now();
  // Timing starts at frame 184, so 600 timed frames take 784 calls.
  if (played_ >= kTimedFrom) {
    workUs_.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    betweenMs_.push_back(std::chrono::duration<double, std::milli>(end - lastEnd_).count());
  }
  // Kept in the untimed frames too, so that the first timed gap has a real start.
  lastEnd_ = end;
  ++played_;
  return int(workUs_.size()) < frames_;
}

MissionBenchFigures MissionBench::Figures(Host& host) const {
  MissionBenchFigures f;
  f.enemies = int(shooter::ShooterEnemy::All().size());
  for (shooter::ShooterEnemy* e : shooter::ShooterEnemy::All())
    f.fighting += e->GetComponent<shooter::ShooterEnemyAI>()->state >= 2;
  f.inPlay = game::GUI_Controller::resume;
  f.frames = int(workUs_.size());
  f.width = host.world().screenWidth();
  f.height = host.world().screenHeight();
  // With no timed frames the mean stays 0 instead of dividing by zero.
  if (!workUs_.empty())
    f.workMeanUs = std::accumulate(workUs_.begin(), workUs_.end(), 0.0) / double(workUs_.size());
  f.workMedianUs = Median(workUs_);
  f.betweenMedianMs = Median(betweenMs_);
  return f;
}

std::string MissionBench::Report(const MissionBenchFigures& f) {
  char line[256];
  std::snprintf(line, sizeof line,
                "mission bench: %d enemies (%d fighting, %s), %d frames at %dx%d: "
                "frame work mean %.0f us, median %.0f us; frame to frame median %.2f ms",
                f.enemies, f.fighting, f.inPlay ? "in play" : "mission over", f.frames, f.width,
                f.height, f.workMeanUs, f.workMedianUs, f.betweenMedianMs);
  return line;
}

}  // namespace app
