/*
 * Carries out parsed commands one by one against the hosted world and counts what passed and
 * failed. Run picks Check or Act by the verb; Act's handlers either queue input and run frames, so
 * the game has reacted before the next command, or change prefs, fields and objects directly. A
 * result that does not match goes to Fail and the run goes on, while a ScriptFault ends it with
 * code 2. The first scene starts lazily through EnsureStarted, which Frames, WaitSeconds and Load
 * call before they use the clock.
 */
#include "scenario/runner.h"

#include <algorithm>
#include <iostream>

#include "app/host.h"
#include "platform/component.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "runtime/headless/headless_backend.h"
#include "scenario/compare.h"
#include "scenario/cover.h"
#include "scenario/crash_report.h"
#include "scenario/extensions.h"
#include "scenario/placement.h"

namespace scenario {

Runner::Runner(app::Host& host, eng::HeadlessBackend& backend, std::string file, bool verbose)
    : host_(host), backend_(backend), file_(std::move(file)), verbose_(verbose) {
  world().journal().recordMessages = true;
  world().journal().recordHistory = true;
}

eng::World& Runner::world() {
  return host_.world();
}

int Runner::Run(const std::vector<Command>& commands) {
  for (const Command& c : commands) {
    if (verbose_) {
      std::cout << file_ << ":" << c.line << ": " << c.source << "   [game time "
                << ShowNumber(world().time()) << " s, frame " << world().frameCount() << "]"
                << std::endl;
    }
    SetCrashContext(file_ + ":" + std::to_string(c.line), c.source, passed_, failed_);
    try {
      if (IsExpectation(c.verb))
        Check(c);
      else
        Act(c);
    } catch (const ScriptFault& e) {
      // A fault ends the run at once, whatever was counted so far. Other exceptions are not caught
      // here and leave Run.
      std::cout << file_ << ":" << c.line << ": error: " << e.what() << std::endl;
      return 2;
    }
    // Load sets stopped_ after a failure it has already counted, so the result below is 1, not 2.
    // Later commands would act on the wrong scene.
    if (stopped_) break;
  }
  return failed_ > 0 ? 1 : 0;
}

void Runner::Report(const Command& c, bool ok, const std::string& expected,
                    const std::string& got) {
  if (ok) {
    ++passed_;
    return;
  }
  Fail(c, expected, got);
}

void Runner::Fail(const Command& c, const std::string& expected, const std::string& got) {
  ++failed_;
  std::cout << file_ << ":" << c.line << ": expected " << expected << ", got " << got << std::endl;
}

Resolved Runner::Find(const TargetSpec& t) {
  return Resolve(world(), t);
}

eng::PathResolver Runner::ResolverFrom(eng::GameObject* from) {
  // The function keeps `this` and the raw `from`, so it must be used while both still exist. For a
  // class-wide field Set passes a null `from`.
  return [this, from](const std::string& p) { return ResolvePath(world(), from, p); };
}

// ------------------------------------------------------------------ time

void Runner::EnsureStarted() {
  if (started_) return;
  started_ = true;
  host_.StartFirstScene();
}

void Runner::Frames(long n) {
  EnsureStarted();
  for (long i = 0; i < n; ++i) {
    host_.Frame();
    std::string error = world().TakeLoadError();
    // An empty result does not wipe an earlier error, which is why Load clears lastLoadError_
    // before its request.
    if (!error.empty()) lastLoadError_ = error;
  }
}

void Runner::WaitSeconds(double seconds) {
  EnsureStarted();
  // Frame time, as the device's clock counts it: the world's first frame
  // stands for no time at all, and under an ad card the world's clocks stand
  // still while the frames (and the card's own time) go on.
  double passed = 0;
  // The tolerance absorbs rounding: ten steps of 0.1 add up to 0.9999999999999999, and a wait of 1
  // s would otherwise run an eleventh frame.
  while (passed < seconds - 1e-6) {
    bool first = world().frameCount() == 0;
    double before = world().realtime();
    Frames(1);
    double advanced = world().realtime() - before;
    if (!first && advanced <= 0) advanced = backend_.FrameSeconds();
    passed += advanced;
  }
}

void Runner::Load(const Command& c) {
  EnsureStarted();
  lastLoadError_.clear();
  world().RequestLoad(c.name);
  Frames(1);  // the switch happens at the end of this frame
  if (!lastLoadError_.empty() || world().activeScene() != c.name) {
    Fail(c, "scene " + c.name + " to load",
         lastLoadError_.empty() ? "scene " + world().activeScene() : lastLoadError_);
    stopped_ = true;
    return;
  }
  Frames(1);  // the new scene's first frame: its components have started
}

// ------------------------------------------------------------------ input

void Runner::TapAt(float x, float y) {
  // Every tap takes a fresh finger, and its press and release fall in separate frames, so the game
  // runs one frame with the finger down.
  int64_t id = nextFinger_++;
  backend_.QueuePointer({eng::PointerEvent::Phase::Down, id, x, y});
  Frames(1);
  backend_.QueuePointer({eng::PointerEvent::Phase::Up, id, x, y});
  Frames(1);
}

// Tests the reasons a tap could fail in turn: no picture, an inactive object on the way up,
// another picture hit at the centre, something drawn on top. Only the centre counts, so a covered
// edge does not matter. Fail returns nothing, so `return Fail(...), false` reports and then yields
// false; `at` is written on success alone.
bool Runner::ReachablePoint(const Command& c, eng::GameObject* o, eng::Vec2* at) {
  std::string what = o->Path() + " to be tappable";
  auto* picture = o->GetComponent<eng::ScreenPicture>();
  if (!picture) return Fail(c, what, "no ScreenPicture on it"), false;
  for (eng::GameObject* p = o; p; p = p->parent())
    if (!p->activeSelf())
      return Fail(c, what, p == o ? "hidden (inactive)" : "hidden (" + p->Path() + " is inactive)"),
             false;
  eng::Vec2 centre = picture->PixelRect().Center();
  eng::ScreenPicture* top = eng::ui::HitTest(centre);
  if (top != picture) {
    if (top) return Fail(c, what, "covered by " + top->gameObject()->Path()), false;
    Fail(c, what,
         picture->isActiveAndEnabled() ? "no hit at its centre (raycastTarget off, "
                                         "transparent or in a group that blocks no pointers)"
                                       : "hidden (its ScreenPicture is disabled)");
    return false;
  }
  // A picture that takes no touches still hides the target from the player.
  if (const eng::GameObject* over = DrawnOverAt(*o, centre))
    return Fail(c, what, "covered by " + over->Path() + " (drawn over it)"), false;
  *at = centre;
  return true;
}

void Runner::TapObject(const Command& c, eng::GameObject* o) {
  eng::Vec2 at;
  if (ReachablePoint(c, o, &at)) TapAt(at.x, at.y);
}

// Finds the buttons whose click calls the method, then taps the one that is active. No bound
// button, or several visible ones, throws a ScriptFault and ends the run; bound buttons that are
// all hidden are a failed check, and the run goes on.
void Runner::ClickBound(const Command& c) {
  eng::Value arg;
  if (!c.argText.empty()) arg = ParseArgument(c.type->FindMethod(c.name)->arg, c.argText);
  std::string call = c.type->name + "." + c.name + (c.argText.empty() ? "" : " " + c.argText);
  std::vector<eng::GameObject*> bound, visible;
  for (eng::Component* comp : world().ComponentsOfType(eng::TypeOf<eng::Button>(), true)) {
    auto* button = static_cast<eng::Button*>(comp);
    for (const eng::ButtonAction& a : button->onClick.actions) {
      if (a.kind != eng::ButtonAction::Kind::Call || a.method != c.name) continue;
      const eng::TypeInfo* t = eng::TypeRegistry::Get().Find(a.component);
      // An action bound through a derived type counts as well.
      if (!t || !t->IsA(*c.type)) continue;
      // Arguments are compared as text; a command without one accepts any bound argument.
      if (!c.argText.empty() && eng::ToString(a.arg) != eng::ToString(arg)) continue;
      bound.push_back(button->gameObject());
      if (button->gameObject()->activeInHierarchy()) visible.push_back(button->gameObject());
      // One match is enough: a button with two matching actions would otherwise be listed twice
      // and look ambiguous.
      break;
    }
  }
  auto list = [](const std::vector<eng::GameObject*>& v) {
    std::string s;
    for (auto* o : v) s += (s.empty() ? "" : ", ") + o->Path();
    return s;
  };
  if (bound.empty())
    throw ScriptFault("no button in scene " + world().activeScene() + " is bound to " + call);
  if (visible.empty())
    return Fail(c, "a visible button bound to " + call, "only hidden ones: " + list(bound));
  if (visible.size() > 1)
    throw ScriptFault(std::to_string(visible.size()) + " visible buttons are bound to " + call +
                      " (" + list(visible) + ")");
  TapObject(c, visible.front());
}

void Runner::Touch(const Command& c) {
  QueueFinger({c.touch, c.touchId, c.x, c.y});
  Frames(1);
}

void Runner::Key(const Command& c) {
  // A tap passes through both halves and so takes two frames; down and up take one each.
  if (c.key != KeyStep::Up) {
    backend_.QueueKey("escape", true);
    Frames(1);
  }
  if (c.key != KeyStep::Down) {
    backend_.QueueKey("escape", false);
    Frames(1);
  }
}

// ------------------------------------------------------------ direct access

void Runner::Call(const Command& c) {
  Resolved r = Find(c.member.target);
  MethodOn m = FindMethod(r, c.member.name, c.member.target.text);
  std::string name = m.component->type().name + "." + c.member.name;
  // Checked apart from ParseArgument, which would take an empty text as a valid string argument.
  // The parser cannot do this for a /Path target, whose components are known only now.
  if (m.method->arg != eng::ArgKind::None && c.argText.empty())
    throw ScriptFault(name + " takes an argument");
  eng::Value arg;
  try {
    arg = ParseArgument(m.method->arg, c.argText);
  } catch (const std::exception& e) {
    throw ScriptFault(name + " " + e.what());
  }
  // An exception from the game's own method is a failed check, not a script fault, so the run
  // continues.
  try {
    m.method->call(m.component, arg);
  } catch (const std::exception& e) {
    Fail(c, name + " on " + r.object->Path() + " to run", "it threw: " + std::string(e.what()));
  }
}

void Runner::Set(const Command& c) {
  eng::Component* target = nullptr;
  const eng::FieldInfo* f = c.member.classField;
  eng::GameObject* from = nullptr;
  if (!c.member.classWide()) {
    Resolved r = Find(c.member.target);
    FieldOn fo = FindField(r, c.member.name, c.member.target.text);
    target = fo.component;
    f = fo.field;
    from = r.object;
  }
  eng::Value v;
  try {
    // The parser's trial conversion is not enough, because object paths in the text need the
    // running world.
    v = eng::JsonToValue(*f, ExpectedFor(*f, c.valueText), world().assets(), ResolverFrom(from));
  } catch (const std::exception& e) {
    throw ScriptFault("set " + c.member.text + ": " + e.what());
  }
  // A shared field belongs to the class, so it is written without an instance even when the script
  // named an object.
  f->set(f->shared ? nullptr : target, v);
}

void Runner::Act(const Command& c) {
  switch (c.verb) {
    case Verb::PrefsClear:
      eng::Prefs().Clear();
      break;
    case Verb::PrefSet:
      eng::Prefs().SetInt(c.name, int32_t(c.number));
      break;
    case Verb::PrefSetText:
      eng::Prefs().SetString(c.name, c.text);
      break;
    case Verb::Load:
      Load(c);
      break;
    case Verb::Wait:
      WaitSeconds(c.number);
      break;
    case Verb::Frames:
      Frames(c.count);
      break;
    case Verb::TimeScale:
      world().SetTimeScale(float(c.number));
      break;
    case Verb::Tap:
      TapObject(c, Find(c.target).object);
      break;
    case Verb::TapAt:
      TapAt(c.x, c.y);
      break;
    case Verb::Touch:
      Touch(c);
      break;
    case Verb::Key:
      Key(c);
      break;
    case Verb::ClickBound:
      ClickBound(c);
      break;
    case Verb::Show: {
      eng::GameObject* o = Find(c.target).object;
      std::vector<eng::GameObject*> chain;
      for (eng::GameObject* p = o; p; p = p->parent()) chain.push_back(p);
      // Outermost first, so each object wakes up inside an active parent.
      for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->SetActive(true);
      if (verbose_) std::cout << "  " << o->Path() << ": " << DescribePlace(*o) << std::endl;
      break;
    }
    case Verb::Hide:
      Find(c.target).object->SetActive(false);
      break;
    case Verb::Call:
      Call(c);
      break;
    case Verb::Set:
      Set(c);
      break;
    case Verb::Mark:
      Mark();
      NotifyMark();
      break;
    case Verb::Extension: {
      ExtensionOutcome outcome;
      try {
        outcome = c.extension->run(c.args);
      } catch (const std::exception& e) {
        throw ScriptFault(e.what());
      }
      // An extension that is an expectation adds to the passed count when it holds; one that is an
      // action is counted only when it fails.
      if (c.extension->expectation)
        Report(c, outcome.ok, outcome.expected, outcome.got);
      else if (!outcome.ok)
        Fail(c, outcome.expected, outcome.got);
      break;
    }
    default:
      ActInstrument(c);
  }
}

}  // namespace scenario
