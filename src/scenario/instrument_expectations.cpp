// Expectations on where things are, what an animator plays, what was heard
// or sent, and what is drawn over what.
#include <algorithm>
#include <cmath>

#include "app/host.h"
#include "platform/animation.h"
#include "platform/app.h"
#include "platform/ui.h"
#include "scenario/compare.h"
#include "scenario/cover.h"
#include "scenario/placement.h"
#include "scenario/runner.h"

namespace scenario {

namespace {

// Joins the names with single spaces; an empty list gives an empty string.
std::string Names(const std::vector<std::string>& names) {
  std::string s;
  for (const std::string& n : names) s += (s.empty() ? "" : " ") + n;
  return s;
}

// Whether `wanted` arrived in this order, others allowed in between.
bool InOrder(const std::vector<const eng::MessageRecord*>& got,
             const std::vector<std::string>& wanted) {
  // `next` is the name still waited for, and a message moves it on by at most one. Wanted A B is
  // met by A X B, but B A stops at 1 of 2. Wanting A A takes two separate messages, and an empty
  // list is met at once.
  size_t next = 0;
  for (const eng::MessageRecord* m : got)
    if (next < wanted.size() && m->name == wanted[next]) ++next;
  return next == wanted.size();
}

std::string ShowMessages(const std::vector<const eng::MessageRecord*>& got) {
  if (got.empty()) return "no message";
  const size_t few = 12;
  std::string s = got.size() > few ? "... " : "";
  // Keeps the newest twelve: of 15 messages it starts at index 3, after "... ". The size is
  // compared first so that the subtraction cannot wrap.
  for (size_t i = got.size() > few ? got.size() - few : 0; i < got.size(); ++i)
    s += got[i]->name + (i + 1 < got.size() ? " " : "");
  return s;
}

// A missing Animator means the script asks the wrong object, so it is a ScriptFault and not a
// failed expectation.
eng::Animator* AnimatorOf(eng::GameObject* o) {
  auto* a = o->GetComponent<eng::Animator>();
  if (!a) throw ScriptFault(o->Path() + " has no Animator");
  return a;
}

std::string ShowAnimation(const eng::Animator& a) {
  // An empty state name stands for nothing played yet, so no time is shown for it.
  if (a.currentState().empty()) return "no state played";
  return a.currentState() + " at normalised time " + ShowNumber(a.normalizedTime()) +
         (a.isPlaying() ? "" : " (finished)");
}

}  // namespace

// Takes the verbs that Check has no case for. As there, the checks since the mark pass SinceMark
// the count that Mark stored for the same list.
void Runner::CheckInstrument(const Command& c) {
  eng::Journal& journal = world().journal();
  switch (c.verb) {
    case Verb::ExpectPosition: {
      eng::GameObject* o = Find(c.target).object;
      eng::Vec3 want{c.x, c.y, c.z}, got = o->transform().position();
      // Straight-line distance, with `c.number` as the radius allowed: 3 4 0 is 5 away from 0 0 0
      // and passes within 5.
      float away = glm::distance(want, got);
      Report(c, away <= c.number,
             o->Path() + " near " + ShowPoint(want) + " (within " + ShowNumber(c.number) + ")",
             ShowPoint(got) + " (" + ShowNumber(away) + " away)");
      break;
    }
    case Verb::ExpectDistance: {
      eng::GameObject* a = Find(c.target).object;
      eng::GameObject* b = Find(c.other).object;
      float d = glm::distance(a->transform().position(), b->transform().position());
      Report(c, CompareNumbers(d, c.op, c.number, kFloatTolerance),
             "distance from " + a->Path() + " to " + b->Path() + " " + OpText(c.op) + " " +
                 ShowNumber(c.number),
             ShowNumber(d) + " (" + ShowPoint(a->transform().position()) + " and " +
                 ShowPoint(b->transform().position()) + ")");
      break;
    }
    case Verb::ExpectOnScreen: {
      eng::GameObject* o = Find(c.target).object;
      ScreenPlace place = PlaceOnScreen(*o);
      // Without a camera both forms fail. `onScreen` is false then, so off-screen would otherwise
      // pass although nothing was projected.
      if (!place.camera) {
        Fail(c, o->Path() + (c.flag ? " on-screen" : " off-screen"), "no main camera");
        break;
      }
      Report(c, place.onScreen == c.flag, o->Path() + (c.flag ? " on-screen" : " off-screen"),
             DescribePlace(*o));
      break;
    }
    case Verb::ExpectAnimation: {
      eng::GameObject* o = Find(c.target).object;
      eng::Animator* a = AnimatorOf(o);
      Report(c, a->currentState() == c.name, o->Path() + " playing " + c.name, ShowAnimation(*a));
      break;
    }
    case Verb::ExpectAnimationTime: {
      eng::GameObject* o = Find(c.target).object;
      eng::Animator* a = AnimatorOf(o);
      Report(c, CompareNumbers(a->normalizedTime(), c.op, c.number, kFloatTolerance),
             o->Path() + " animation-time " + OpText(c.op) + " " + ShowNumber(c.number),
             ShowAnimation(*a));
      break;
    }
    case Verb::ExpectSounds: {
      auto since = SinceMark(journal.sounds, mark_.sounds);
      // Counts exact matches of the sound's name from whatever object; the total of all sounds is
      // added to the message to help when the name is wrong.
      long n = std::count_if(since.begin(), since.end(),
                             [&](const eng::SoundRecord* s) { return s->sound == c.name; });
      Report(
          c, CompareNumbers(double(n), c.op, c.number, 0),
          "sounds " + c.name + " " + OpText(c.op) + " " + ShowNumber(c.number) + " since the mark",
          std::to_string(n) + " (" + std::to_string(since.size()) + " sounds in all)");
      break;
    }
    case Verb::ExpectBusy: {
      bool shown = eng::app::BusyIndicatorShown();
      Report(c, shown == c.flag, c.flag ? "the busy indicator shown" : "no busy indicator",
             shown ? "shown" : "not shown");
      break;
    }
    case Verb::ExpectMessage: {
      eng::GameObject* o = Find(c.target).object;
      std::vector<const eng::MessageRecord*> got;
      // Narrows the messages to this object by its id before the order is checked, so messages to
      // others cannot fill a gap.
      for (const eng::MessageRecord* m : SinceMark(journal.messages, mark_.messages))
        if (m->object == o->id()) got.push_back(m);
      // The same search serves both forms, and `c.flag` says which answer passes. The wording
      // reads the first name, so `c.args` must not be empty.
      bool arrived = InOrder(got, c.args);
      std::string what = c.flag ? "message" + std::string(c.args.size() > 1 ? "s " : " ") +
                                      Names(c.args) + (c.args.size() > 1 ? " in this order" : "")
                                : "no message " + c.args.front();
      Report(c, arrived == c.flag, what + " to " + o->Path() + " since the mark",
             ShowMessages(got));
      break;
    }
    case Verb::ExpectUnobscured: {
      eng::GameObject* o = Find(c.target).object;
      Cover cover = CoverOf(*o);
      // The allowance is a share from 0 to 1, shown as a percentage: 0.25 reads "at most 25%
      // covered". Zero leaves the remark out.
      std::string want =
          o->Path() + " unobscured" +
          (c.number > 0 ? " (at most " + ShowNumber(c.number * 100) + "% covered)" : "");
      // Something that draws nothing has nothing to cover, so it fails here instead of passing as
      // unobscured.
      if (!cover.drawn) {
        Fail(c, want, "it draws nothing (no visible picture or text)");
        break;
      }
      std::string by;
      for (const eng::GameObject* above : cover.by) by += (by.empty() ? "" : ", ") + above->Path();
      // The small margin keeps rounding in the computed share from failing an exact limit. The
      // read-out has one decimal: 0.1234 becomes 123 after rounding, then 12.3%.
      Report(c, cover.share <= c.number + 1e-6, want,
             ShowNumber(std::round(cover.share * 1000) / 10) + "% covered by " + by);
      break;
    }
    case Verb::ExpectEnabled: {
      eng::GameObject* o = Find(c.target).object;
      const eng::Component* found = nullptr;
      // IsA lets a derived type stand for the one named. The first match in component order
      // decides, even when the object has several.
      for (auto& comp : o->components())
        if (comp->type().IsA(*c.type)) {
          found = comp.get();
          break;
        }
      if (!found) throw ScriptFault(o->Path() + " has no " + c.type->name);
      Report(c, found->enabled() == c.flag,
             o->Path() + "'s " + c.type->name + " enabled " + (c.flag ? "true" : "false"),
             found->enabled() ? "true" : "false");
      break;
    }
    default:
      break;
  }
}

}  // namespace scenario
