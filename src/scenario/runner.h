// Runs a parsed scenario against the game: actions drive the real input
// path and the world, expectations compare and report.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/scene/field_codec.h"
#include "scenario/resolve.h"
#include "scenario/script.h"

namespace app {
class Host;
}
namespace eng {
class HeadlessBackend;
}

namespace scenario {

// Where an observation window starts: records of frames after `frame`, and
// those of `frame` itself beyond the first `sounds`/`urls`/`logs` ones.
struct JournalMark {
  long frame = 0;
  size_t sounds = 0, urls = 0, logs = 0, messages = 0;
};

inline long FrameOf(const eng::SoundRecord& r) {
  return r.frame;
}
inline long FrameOf(const eng::MessageRecord& r) {
  return r.frame;
}
inline long FrameOf(const std::pair<long, std::string>& r) {
  return r.first;
}

class Runner {
 public:
  Runner(app::Host& host, eng::HeadlessBackend& backend, std::string file, bool verbose);
  // Returns the exit code: 0 all passed, 1 something failed, 2 the script
  // names something the game does not have.
  int Run(const std::vector<Command>& commands);
  int passed() const { return passed_; }
  int failed() const { return failed_; }

 private:
  void Act(const Command& c);              // runner.cpp
  void Check(const Command& c);            // expectations.cpp
  void ActInstrument(const Command& c);    // instrument_actions.cpp
  void CheckInstrument(const Command& c);  // instrument_expectations.cpp

  void EnsureStarted();
  void Frames(long n);
  void WaitSeconds(double seconds);
  void Load(const Command& c);
  void TapAt(float x, float y);
  void TapObject(const Command& c, eng::GameObject* object);
  // The centre of the object's picture when a finger there would reach it;
  // otherwise the failure is reported and the result is false.
  bool ReachablePoint(const Command& c, eng::GameObject* object, eng::Vec2* at);
  void Hover(const Command& c);
  void QueueFinger(const FingerStep& step);  // for the next frame
  void Touches(const Command& c);
  void Move(const Command& c);
  void ClickBound(const Command& c);
  void Call(const Command& c);
  void Set(const Command& c);
  void Touch(const Command& c);
  void Key(const Command& c);
  void Mark();

  void Report(const Command& c, bool ok, const std::string& expected, const std::string& got);
  void Fail(const Command& c, const std::string& expected, const std::string& got);
  Resolved Find(const TargetSpec& t);
  eng::World& world();
  eng::PathResolver ResolverFrom(eng::GameObject* from);

  // Records of the observation window: frames after the mark's, and those
  // of the mark's frame beyond the first `skip`.
  template <class Rec>
  std::vector<const Rec*> SinceMark(const std::vector<Rec>& list, size_t skip) const {
    std::vector<const Rec*> out;
    for (const Rec& r : list) {
      long f = FrameOf(r);
      if (f < mark_.frame) continue;
      if (f == mark_.frame && skip > 0) {
        --skip;
        continue;
      }
      out.push_back(&r);
    }
    return out;
  }

  app::Host& host_;
  eng::HeadlessBackend& backend_;
  std::string file_;
  bool verbose_;
  bool started_ = false;
  bool stopped_ = false;
  int passed_ = 0, failed_ = 0;
  JournalMark mark_;
  int64_t nextFinger_ = 1000;  // taps use fingers the script's touch IDs (0..999) never name
  std::string lastLoadError_;
};

}  // namespace scenario
