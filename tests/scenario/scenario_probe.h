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
  bool drawGui = false;
  eng::Picture on, off;
  eng::Sound click;
  eng::GameObject* dialog = nullptr;
  static inline int total = 0;  // class-wide

  void Awake() override;
  void Update() override;
  void OnGUI() override;
  void OnPointerClick() override;
  void Bump() { ++count; }
  void Add(int n) { count += n; }
  void Say(const std::string& line) { eng::app::Log(line); }
  void Open(const std::string& url) { eng::app::OpenURL(url); }
  void Click(float volume);
  static void Describe(eng::TypeBuilder<ScenarioProbe>& t);
};

}  // namespace sftest
