#include "touchcontrols/joystick_events.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace touch::events {

namespace {
struct Subscriber {
  int id;
  Kind kind;
  JoystickHandler handler;
};
std::vector<Subscriber>& Subscribers() {
  static std::vector<Subscriber> subs;
  return subs;
}
int nextId = 1;
}  // namespace

int Subscribe(Kind kind, JoystickHandler handler) {
  int id = nextId++;
  Subscribers().push_back({id, kind, std::move(handler)});
  return id;
}

void Unsubscribe(int id) {
  auto& subs = Subscribers();
  subs.erase(
      std::remove_if(subs.begin(), subs.end(), [id](const Subscriber& s) { return s.id == id; }),
      subs.end());
}

void Raise(Kind kind, const JoystickMove& move) {
  // Handlers may subscribe or unsubscribe while the event is delivered:
  // work on a copy and skip whoever left in the meantime.
  std::vector<Subscriber> now = Subscribers();
  for (const Subscriber& s : now) {
    if (s.kind != kind) continue;
    auto& subs = Subscribers();
    bool still =
        std::any_of(subs.begin(), subs.end(), [&](const Subscriber& x) { return x.id == s.id; });
    if (still) s.handler(move);
  }
}

}  // namespace touch::events
