#include "touchcontrols/joystick_events.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "runtime/core/world.h"

namespace touch::events {

namespace {
struct Subscriber {
  int id;
  Kind kind;
  JoystickHandler handler;
  const eng::World* world;  // handlers die with their world, which says nothing when it ends
};
std::vector<Subscriber>& Subscribers() {
  static std::vector<Subscriber> subs;
  return subs;
}
int nextId = 1;
}  // namespace

int Subscribe(Kind kind, JoystickHandler handler) {
  int id = nextId++;
  Subscribers().push_back({id, kind, std::move(handler), eng::World::CurrentOrNull()});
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
  const eng::World* world = eng::World::CurrentOrNull();
  auto& all = Subscribers();
  all.erase(
      std::remove_if(all.begin(), all.end(), [&](const Subscriber& s) { return s.world != world; }),
      all.end());
  std::vector<Subscriber> now = all;
  for (const Subscriber& s : now) {
    if (s.kind != kind) continue;
    auto& subs = Subscribers();
    bool still =
        std::any_of(subs.begin(), subs.end(), [&](const Subscriber& x) { return x.id == s.id; });
    if (still) s.handler(move);
  }
}

}  // namespace touch::events
