// The expectations of a scenario: each compares what the game shows now (or
// recorded since the last mark) with what the script says.
#include <cmath>

#include "app/host.h"
#include "platform/component.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "scenario/compare.h"
#include "scenario/runner.h"

namespace scenario {

namespace {

// Walks back from the newest record and stops at the first one older than `frame`, so it relies on
// the list being in frame order. Records of frames 4, 7, 7 give 2 for frame 7; for frame 8 the
// loop ends at once with 0.
template <class Rec>
size_t CountAt(const std::vector<Rec>& list, long frame) {
  size_t n = 0;
  for (auto it = list.rbegin(); it != list.rend() && FrameOf(*it) >= frame; ++it)
    if (FrameOf(*it) == frame) ++n;
  return n;
}

std::string Quote(const std::string& s) {
  return "\"" + s + "\"";
}

std::string ShowRect(const eng::Rect& r) {
  return ShowNumber(r.x) + " " + ShowNumber(r.y) + " " + ShowNumber(r.w) + " " + ShowNumber(r.h);
}

std::string ShowSound(const eng::SoundRecord& r) {
  return r.sound + " on " + (r.objectPath.empty() ? "a point" : r.objectPath) + " at volume " +
         ShowNumber(r.volume);
}

// The last few of a list, for messages that would otherwise run long.
template <class T, class F>
std::string LastFew(const std::vector<T>& items, F show, size_t few = 5) {
  std::string s;
  // The size is tested before the subtraction because size_t would wrap on a shorter list. Seven
  // items with `few` at 5 start at index 2, so the text is "... " and then the last five, joined
  // by "; ". An empty list gives an empty string.
  size_t start = items.size() > few ? items.size() - few : 0;
  if (start > 0) s = "... ";
  for (size_t i = start; i < items.size(); ++i) s += (i > start ? "; " : "") + show(items[i]);
  return s;
}

}  // namespace

// A frame number alone cannot tell a sound played earlier in this frame from one played later in
// it. So the number of records the frame already holds is kept beside it, list by list: two sounds
// already played in frame 120 leave `mark_.sounds` at 2. The expectations hand these counts to
// SinceMark.
void Runner::Mark() {
  eng::Journal& j = world().journal();
  mark_.frame = world().frameCount();
  mark_.sounds = CountAt(j.sounds, mark_.frame);
  mark_.urls = CountAt(j.urls, mark_.frame);
  mark_.logs = CountAt(j.logs, mark_.frame);
  mark_.messages = CountAt(j.messages, mark_.frame);
}

// A case ends in one Report or Fail, or leaves by a ScriptFault when the script itself cannot be
// carried out, such as a field of the wrong kind. Verbs without a case here go on to
// CheckInstrument.
void Runner::Check(const Command& c) {
  eng::World& w = world();
  eng::Journal& journal = w.journal();
  switch (c.verb) {
    case Verb::ExpectPref: {
      int32_t v = eng::Prefs().GetInt(c.name);
      // The stored value is a whole number, so the comparison gets no tolerance.
      Report(c, CompareNumbers(v, c.op, c.number, 0),
             "pref " + c.name + " " + OpText(c.op) + " " + ShowNumber(c.number), std::to_string(v));
      break;
    }
    case Verb::ExpectPrefText: {
      std::string v = eng::Prefs().GetString(c.name);
      // One expression serves both operators: with Op::Eq the texts must be the same, with another
      // operator they must differ. "a" against "b" under != is false == false, which passes.
      Report(c, (v == c.text) == (c.op == Op::Eq),
             "pref-text " + c.name + " " + OpText(c.op) + " " + Quote(c.text), Quote(v));
      break;
    }
    case Verb::ExpectScene: {
      std::string got = w.activeScene();
      // The refusal goes into the message alone. The comparison below reads activeScene() again
      // instead of `got`, as the added words would spoil the match.
      if (!lastLoadError_.empty()) got += " (a scene was refused: " + lastLoadError_ + ")";
      Report(c, (w.activeScene() == c.name) == (c.op == Op::Eq),
             std::string("scene ") + OpText(c.op) + " " + c.name, got);
      break;
    }
    case Verb::ExpectTimeScale:
      Report(c, CompareNumbers(w.timeScale(), c.op, c.number, kFloatTolerance),
             std::string("time-scale ") + OpText(c.op) + " " + ShowNumber(c.number),
             ShowNumber(w.timeScale()));
      break;
    case Verb::ExpectActive: {
      eng::GameObject* o = Find(c.target).object;
      Report(c, o->activeSelf() == c.flag, o->Path() + " active " + (c.flag ? "true" : "false"),
             o->activeSelf() ? "true" : "false");
      break;
    }
    case Verb::ExpectVisible: {
      eng::GameObject* o = Find(c.target).object;
      eng::GameObject* off = nullptr;
      // Climbs from the object towards the root and stops at the nearest inactive one, so the
      // message names the object that hides it. `off` stays null when the whole chain is active,
      // and that is what visible means here.
      for (eng::GameObject* p = o; p && !off; p = p->parent())
        if (!p->activeSelf()) off = p;
      std::string got =
          off ? (off == o ? "false (it is inactive)" : "false (" + off->Path() + " is inactive)")
              : "true";
      Report(c, (off == nullptr) == c.flag, o->Path() + " visible " + (c.flag ? "true" : "false"),
             got);
      break;
    }
    case Verb::ExpectValue: {
      // A class-wide member comes with its field already in `classField` and needs no object.
      // Otherwise the target is resolved first, and the field, its component and the object are
      // filled in from that.
      const eng::FieldInfo* f = c.member.classField;
      eng::Component* owner = nullptr;
      eng::GameObject* from = nullptr;
      if (!c.member.classWide()) {
        Resolved r = Find(c.member.target);
        FieldOn fo = FindField(r, c.member.name, c.member.target.text);
        f = fo.field;
        owner = fo.component;
        from = r.object;
      }
      // A shared field belongs to the class, so it is read without an owner even when it was
      // reached through an object.
      eng::Value actual = f->get(f->shared ? nullptr : owner);
      bool ok;
      // Reading the script's value or comparing it may throw. The fault is raised again with the
      // member as written in front, so the message says which value was wrong.
      try {
        ok = CompareField(*f, actual, c.op, ExpectedFor(*f, c.valueText), w.assets(),
                          ResolverFrom(from));
      } catch (const std::exception& e) {
        throw ScriptFault(c.member.text + ": " + e.what());
      }
      Report(c, ok, c.member.text + " " + OpText(c.op) + " " + c.valueText, Show(actual));
      break;
    }
    case Verb::ExpectShows: {
      Resolved r = Find(c.target);
      FieldOn fo = FindField(r, c.name, c.target.text);
      // A field of another kind is a fault of the script, whereas an object without a
      // ScreenPicture is a failed expectation.
      if (fo.field->kind != eng::FieldKind::Picture)
        throw ScriptFault(fo.component->type().name + "." + c.name + " is not a picture");
      eng::Value want = fo.field->get(fo.component);
      std::string wantName = want.Is<eng::Picture>() ? want.As<eng::Picture>().name() : "(none)";
      std::string expected = r.object->Path() + " to show " + wantName + " (" +
                             fo.component->type().name + "." + c.name + ")";
      auto* picture = r.object->GetComponent<eng::ScreenPicture>();
      if (!picture) {
        Fail(c, expected, "no ScreenPicture on it");
        break;
      }
      // The kind is tested before As is used. A field that holds no picture therefore fails, with
      // "(none)" as the wanted name.
      Report(c, want.Is<eng::Picture>() && picture->picture == want.As<eng::Picture>(), expected,
             picture->picture.name());
      break;
    }
    case Verb::ExpectText: {
      eng::GameObject* o = Find(c.target).object;
      auto* text = o->GetComponent<eng::ScreenText>();
      std::string expected = o->Path() + " text " + Quote(c.text);
      if (!text) {
        Fail(c, expected, "no ScreenText on it");
        break;
      }
      Report(c, text->text == c.text, expected, Quote(text->text));
      break;
    }
    case Verb::ExpectSound: {
      Resolved r = Find(c.target);
      FieldOn fo = FindField(r, c.name, c.target.text);
      if (fo.field->kind != eng::FieldKind::Sound)
        throw ScriptFault(fo.component->type().name + "." + c.name + " is not a sound");
      eng::Value held = fo.field->get(fo.component);
      std::string sound = held.Is<eng::Sound>() ? held.As<eng::Sound>().name() : "(none)";
      std::string path = r.object->Path();
      auto since = SinceMark(journal.sounds, mark_.sounds);
      bool ok = false;
      // Object, sound and volume must agree within a single record; a right sound at the wrong
      // volume plus another at the right volume do not add up to a match. Further sounds since the
      // mark do no harm, and repeats of the same one pass as well.
      for (const eng::SoundRecord* s : since)
        ok = ok || (s->objectPath == path && s->sound == sound &&
                    std::fabs(double(s->volume) - c.number) <= kFloatTolerance);
      Report(c, ok,
             "sound " + sound + " (" + fo.component->type().name + "." + c.name + ") on " + path +
                 " at volume " + ShowNumber(c.number) + " since the mark",
             since.empty() ? "no sound" : LastFew(since, [](auto* s) { return ShowSound(*s); }));
      break;
    }
    case Verb::ExpectNoSound: {
      auto since = SinceMark(journal.sounds, mark_.sounds);
      // With nothing played the read-out is empty, but then the expectation has passed.
      Report(c, since.empty(), "no sound since the mark",
             LastFew(since, [](auto* s) { return ShowSound(*s); }));
      break;
    }
    case Verb::ExpectUrl:
    case Verb::ExpectLog: {
      bool url = c.verb == Verb::ExpectUrl;
      auto since = url ? SinceMark(journal.urls, mark_.urls) : SinceMark(journal.logs, mark_.logs);
      bool ok = false;
      // The text may stand anywhere in the entry. An empty text is found in any string, so it then
      // asks for no more than one entry since the mark.
      for (auto* e : since) ok = ok || e->second.find(c.text) != std::string::npos;
      Report(c, ok,
             std::string(url ? "an opened address" : "a log line") + " containing " +
                 Quote(c.text) + " since the mark",
             since.empty() ? "none" : LastFew(since, [](auto* e) { return Quote(e->second); }));
      break;
    }
    case Verb::ExpectNoLog: {
      auto since = SinceMark(journal.logs, mark_.logs);
      // Gathers the offending lines instead of stopping at the first, so that a failure can quote
      // the last few of them.
      std::vector<decltype(since)::value_type> found;
      for (auto* e : since)
        if (e->second.find(c.text) != std::string::npos) found.push_back(e);
      Report(c, found.empty(), "no log line containing " + Quote(c.text) + " since the mark",
             LastFew(found, [](auto* e) { return Quote(e->second); }));
      break;
    }
    case Verb::ExpectGuiLabel:
    case Verb::ExpectGuiNoLabel: {
      std::vector<const eng::GuiRecord*> labels;
      bool found = false;
      // Reads the last GUI pass, not the records since the mark, so a `mark` makes no difference
      // here. The label's text must match as a whole, unlike the log and address checks, which
      // accept a part.
      for (const eng::GuiRecord& g : journal.lastGui) {
        if (g.kind != eng::GuiRecord::Kind::Label) continue;
        labels.push_back(&g);
        found = found || g.text == c.text;
      }
      if (c.verb == Verb::ExpectGuiLabel)
        Report(c, found, "a GUI label " + Quote(c.text) + " in the last GUI pass",
               labels.empty() ? "no labels"
                              : LastFew(
                                    labels, [](auto* g) { return Quote(g->text); }, 10));
      else
        Report(c, !found, "no GUI label " + Quote(c.text) + " in the last GUI pass", "one");
      break;
    }
    case Verb::ExpectGuiButton:
    case Verb::ExpectGuiNoButton: {
      eng::Rect want{c.x, c.y, c.w, c.h};
      // Position and size may each be off by up to half a unit: a wanted x of 10 accepts 10.25 but
      // not 10.75. All four numbers must be near.
      auto near = [](float a, float b) { return std::fabs(a - b) <= 0.5f; };
      std::vector<const eng::GuiRecord*> buttons;
      const eng::GuiRecord* match = nullptr;
      for (const eng::GuiRecord& g : journal.lastGui) {
        if (g.kind != eng::GuiRecord::Kind::Button) continue;
        buttons.push_back(&g);
        // The loop runs on after a match, so with several buttons in the same place the last one
        // recorded is the one whose component is named.
        if (near(g.rect.x, want.x) && near(g.rect.y, want.y) && near(g.rect.w, want.w) &&
            near(g.rect.h, want.h))
          match = &g;
      }
      if (c.verb == Verb::ExpectGuiButton)
        Report(c, match != nullptr, "a GUI button at " + ShowRect(want) + " in the last GUI pass",
               buttons.empty()
                   ? "no buttons"
                   : "buttons at " + LastFew(
                                         buttons, [](auto* g) { return ShowRect(g->rect); }, 10));
      else
        Report(c, match == nullptr, "no GUI button at " + ShowRect(want) + " in the last GUI pass",
               match ? "one, drawn by " + match->component : "");
      break;
    }
    // CheckInstrument has no fallback of its own: a verb unknown to both functions reports
    // nothing.
    default:
      CheckInstrument(c);
  }
}

}  // namespace scenario
