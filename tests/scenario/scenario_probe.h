// A test-only component with a field of each kind the runner compares and
// actions that play a sound, open an address, log, and draw GUI.
#pragma once

#include <string>

#include "platform/engine.h"

namespace sftest {

class ScenarioProbe : public eng::Component {
 public:
  std::string label;
  int count = 0;
  float speed = 1.5f;
  bool armed = false;
  int seenAtAwake = -1;  // the store's "probe" key when the probe woke
  int backs = 0;         // back-key presses seen
  int touchPhase = -1;   // phase of the first touch in the last frame, -1 none
  float touchY = -1;     // its y, origin bottom-left
  int touchCount = 0;    // touches in the last frame
  bool drawGui = false;
  int enters = 0, exits = 0;  // pointer enters and exits seen
  eng::Vec3 velocity{0.f};    // metres per second of game time
  eng::Picture on, off;
  eng::Sound click;
  eng::GameObject* dialog = nullptr;
  static inline int total = 0;  // class-wide

  void Awake() override;
  void Update() override;
  void OnGUI() override;
  void OnPointerClick() override;
  void OnPointerEnter() override { ++enters; }
  void OnPointerExit() override { ++exits; }
  void Bump() { ++count; }
  void Add(int n) { count += n; }
  void Say(const std::string& line) { eng::app::Log(line); }
  void Open(const std::string& url) { eng::app::OpenURL(url); }
  void Click(float volume);
  // The click at the object's place in the world, on no source.
  void Boom() { eng::audio::PlayClipAtPoint(click, transform().position()); }
  void Busy(bool on);
  [[noreturn]] void Crash();  // the fault a scenario must survive to report
  // Sends each word of `names` as a message to this object, in order.
  void Send(const std::string& names);
  static void Describe(eng::TypeBuilder<ScenarioProbe>& t);
};

}  // namespace sftest
