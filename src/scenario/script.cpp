/*
 * Turns the text of a scenario into a list of commands, and checks as much of each line as can be
 * known without a running game. ParseScript gives the lines in order to a LineParser, which splits
 * a line into words, picks the built-in or extension form and fills a Command. An exception on the
 * way becomes one entry in the error list, and parsing goes on with the next line. One ParseState
 * is shared by the lines: it remembers whether the game has been started and which fingers are
 * down. ParseArgument also serves the runner, which converts arguments again when it uses them.
 */
#include "scenario/script.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <map>
#include <sstream>
#include <stdexcept>

#include "runtime/assets/catalogue.h"
#include "runtime/scene/field_codec.h"
#include "scenario/compare.h"
#include "scenario/extensions.h"
#include "scenario/tokenize.h"

namespace scenario {

using Error = std::runtime_error;

const char* OpText(Op op) {
  switch (op) {
    case Op::Eq:
      return "==";
    case Op::Ne:
      return "!=";
    case Op::Lt:
      return "<";
    case Op::Le:
      return "<=";
    case Op::Gt:
      return ">";
    case Op::Ge:
      return ">=";
  }
  return "?";
}

// Runner::Run uses this to choose between Check and Act, so a new expectation verb must be added
// here or it lands in Act. Verb::Extension is absent on purpose of that split: Act runs extensions
// of both sorts and looks at the extension's own `expectation` flag.
bool IsExpectation(Verb v) {
  switch (v) {
    case Verb::ExpectPref:
    case Verb::ExpectPrefText:
    case Verb::ExpectScene:
    case Verb::ExpectTimeScale:
    case Verb::ExpectActive:
    case Verb::ExpectVisible:
    case Verb::ExpectValue:
    case Verb::ExpectShows:
    case Verb::ExpectText:
    case Verb::ExpectSound:
    case Verb::ExpectNoSound:
    case Verb::ExpectUrl:
    case Verb::ExpectLog:
    case Verb::ExpectNoLog:
    case Verb::ExpectGuiLabel:
    case Verb::ExpectGuiNoLabel:
    case Verb::ExpectGuiButton:
    case Verb::ExpectGuiNoButton:
    case Verb::ExpectPosition:
    case Verb::ExpectDistance:
    case Verb::ExpectOnScreen:
    case Verb::ExpectAnimation:
    case Verb::ExpectAnimationTime:
    case Verb::ExpectSounds:
    case Verb::ExpectBusy:
    case Verb::ExpectMessage:
    case Verb::ExpectUnobscured:
    case Verb::ExpectEnabled:
      return true;
    default:
      return false;
  }
}

namespace {

// Beyond this a script is no longer testing the game: its frames would need
// more physics steps than a frame runs.
constexpr double kMaxTimeScale = 100;

// The cast matters: isalnum is undefined for a negative char, which a byte above 127 can be.
bool IdentChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

bool IsIdent(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), IdentChar);
}

// stod stops quietly at the first character it cannot use, so "12abc" would read as 12; comparing
// `used` with the length refuses it. "inf" and "nan" do parse and are refused by isfinite. What
// stod throws, for an empty text for example, is swallowed so that the message below is given in
// each case.
double ParseNumber(const std::string& s, const std::string& what) {
  try {
    size_t used = 0;
    double d = std::stod(s, &used);
    if (used == s.size() && std::isfinite(d)) return d;
  } catch (const std::exception&) {
  }
  throw Error(what + " must be a number, got \"" + s + "\"");
}

// Reads into a long long, so the range is tested before the value is narrowed. "1.5" is refused
// because stoll stops after one of its three characters, and a number too big for long long throws
// and ends in the same message.
long ParseInteger(const std::string& s, const std::string& what, long lo, long hi) {
  try {
    size_t used = 0;
    long long v = std::stoll(s, &used);
    if (used == s.size() && v >= lo && v <= hi) return long(v);
  } catch (const std::exception&) {
  }
  throw Error(what + " must be a whole number from " + std::to_string(lo) + " to " +
              std::to_string(hi) + ", got \"" + s + "\"");
}

// Callers keep the address of the result in targets and commands, so a registry entry must stay in
// place until the script has run.
const eng::TypeInfo& FindType(const std::string& name) {
  const eng::TypeInfo* t = eng::TypeRegistry::Get().Find(name);
  if (!t) throw Error("no component type \"" + name + "\"");
  return *t;
}

// The last '.' outside [...] splits TARGET from NAME.
size_t MemberDot(const std::string& s) {
  // The depth keeps dots in filter values out: in "@A[b=1.5].c" the dot of 1.5 is at depth 1, and
  // the split comes before "c". Taking the last dot lets a target carry a field of its own:
  // "@A.b.c" splits into "@A.b" and "c", and ParseTarget reads the ".b".
  int depth = 0;
  size_t dot = std::string::npos;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '[')
      ++depth;
    else if (s[i] == ']')
      --depth;
    else if (s[i] == '.' && depth == 0)
      dot = i;
  }
  return dot;
}

}  // namespace

// A path is checked for its form and returned at once. For an @Type target, `i` moves left to
// right over the parts in fixed order: type, [filters], #N, .FIELD. Each part after the type may
// be left out, and text still unread at the end is an error. "@A[b=1]#2.c" uses all four;
// "@A#2[b=1]" stops at "[b=1]" and is refused.
TargetSpec ParseTarget(const std::string& text, const eng::AssetCatalogue& assets) {
  TargetSpec t;
  t.text = text;
  if (text.empty()) throw Error("missing target");
  if (text[0] == '/') {
    if (text.size() < 2 || text.find("//") != std::string::npos || text.back() == '/')
      throw Error("\"" + text + "\" is not an object path like /Root/Child");
    t.path = text;
    return t;
  }
  if (text[0] != '@')
    throw Error(
        "a target is /Path, @Type, @Type[name=X], @Type[field=value], @Type#N or "
        "@Type.FIELD; got \"" +
        text + "\"");
  size_t i = 1;
  while (i < text.size() && IdentChar(text[i])) ++i;
  t.type = &FindType(text.substr(1, i - 1));
  if (i < text.size() && text[i] == '[') {
    // The first ']' closes the list, and commas split it, so a filter value can hold neither.
    size_t close = text.find(']', i);
    if (close == std::string::npos) throw Error("\"" + text + "\": '[' is not closed");
    std::stringstream filters(text.substr(i + 1, close - i - 1));
    std::string item;
    while (std::getline(filters, item, ',')) {
      auto trim = [](std::string s) {
        // For a text of blanks find_first_not_of gives npos and everything is erased. The second
        // search then gives npos too, and npos + 1 wraps to 0, which is a valid place to erase
        // from in an empty string.
        s.erase(0, s.find_first_not_of(" \t"));
        s.erase(s.find_last_not_of(" \t") + 1);
        return s;
      };
      size_t eq = item.find('=');
      if (eq == std::string::npos)
        throw Error("a filter is [name=X] or [field=value], got [" + item + "]");
      TargetFilter f{trim(item.substr(0, eq)), trim(item.substr(eq + 1))};
      // `name` skips the field lookup. Any other filter must name a declared field that can be
      // compared by == with the given value; the call is made for its errors, and the text is what
      // gets stored.
      if (f.field != "name") {
        const eng::FieldInfo* field = t.type->FindField(f.field);
        if (!field) throw Error(t.type->name + " declares no field \"" + f.field + "\"");
        CheckComparable(*field, Op::Eq, ExpectedFor(*field, f.value), assets);
      }
      t.filters.push_back(std::move(f));
    }
    i = close + 1;
  }
  if (i < text.size() && text[i] == '#') {
    size_t start = ++i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    // Counting starts at 1. A '#' without digits passes an empty text, which ParseInteger refuses.
    t.index = int(ParseInteger(text.substr(start, i - start), "the index after '#'", 1, 1000000));
  }
  if (i < text.size() && text[i] == '.') {
    // All that is left is taken as the field name, and IsIdent refuses a second dot in it. The
    // field must refer to an object or component, because it leads on to another object.
    t.viaField = text.substr(i + 1);
    if (!IsIdent(t.viaField)) throw Error("\"" + text + "\": expected a field name after '.'");
    const eng::FieldInfo* f = t.type->FindField(t.viaField);
    if (!f) throw Error(t.type->name + " declares no field \"" + t.viaField + "\"");
    if (f->kind != eng::FieldKind::Object && f->kind != eng::FieldKind::Component)
      throw Error(t.type->name + "." + t.viaField + " is a " + eng::FieldKindName(f->kind) +
                  ", not an object or component reference");
    i = text.size();
  }
  if (i != text.size()) throw Error("\"" + text + "\": unexpected \"" + text.substr(i) + "\"");
  return t;
}

// An empty text is valid for None and for String, where it means "". A caller that requires an
// argument must therefore test for an empty text itself, as CheckCallArgument and Runner::Call do.
// Int is limited to the int range before the cast.
eng::Value ParseArgument(eng::ArgKind kind, const std::string& text) {
  switch (kind) {
    case eng::ArgKind::None:
      if (!text.empty()) throw Error("takes no argument, got \"" + text + "\"");
      return {};
    case eng::ArgKind::Int:
      return eng::Value(int(ParseInteger(text, "the argument", INT_MIN, INT_MAX)));
    case eng::ArgKind::Float:
      return eng::Value(float(ParseNumber(text, "the argument")));
    case eng::ArgKind::Bool:
      if (text == "true") return eng::Value(true);
      if (text == "false") return eng::Value(false);
      throw Error("the argument must be true or false, got \"" + text + "\"");
    case eng::ArgKind::String:
      return eng::Value(text);
  }
  return {};
}

namespace {

// The words fit into "takes ... argument" in CheckCallArgument, as in "takes an integer argument".
const char* ArgKindName(eng::ArgKind k) {
  switch (k) {
    case eng::ArgKind::None:
      return "no";
    case eng::ArgKind::Int:
      return "an integer";
    case eng::ArgKind::Float:
      return "a number";
    case eng::ArgKind::Bool:
      return "a true/false";
    case eng::ArgKind::String:
      return "a text";
  }
  return "?";
}

// What the lines before this one left behind.
struct ParseState {
  bool started = false;                            // a wait, frames or load came before
  std::map<int, std::pair<float, float>> fingers;  // touches held down, by script id
};

// Parses a single line and is then thrown away. It keeps a view of the line and references to the
// context and state, so these must outlive it. Helpers throw Error on the first thing wrong, which
// leaves the half-filled Command behind; ParseScript adds the file and line number.
class LineParser {
 public:
  LineParser(std::string_view line, const ParseContext& ctx, ParseState& state)
      : line_(line), words_(Tokenize(line)), ctx_(ctx), state_(state) {}

  // The line must hold at least one word, since words_[0] is read unchecked; ParseScript skips
  // blank lines for this reason.
  Command Parse() {
    Command c;
    const std::string& verb = words_[0].text;
    // Built-in forms win, so an extension cannot replace one. After `expect` the second word
    // decides, which lets extensions add expectations of their own. A line that neither side knows
    // goes on to the parsers below, and they raise the "unknown" error.
    if (!Builtin(verb, words_.size() > 1 ? W(1) : "") && TryExtension(c)) return c;
    if (verb == "expect") {
      Need(1, "what to expect");
      ParseExpect(c, words_[1].text);
    } else {
      ParseAction(c, verb);
    }
    if (NeedsGame(c.verb) && !state_.started)
      throw Error("\"" + verb + (verb == "expect" ? " " + words_[1].text : "") +
                  "\" needs the game running: put a wait, frames or load before it");
    // Reached only when the line parsed: a `wait` with a bad number does not count as a start, and
    // later lines may then be reported as well.
    if (c.verb == Verb::Load || c.verb == Verb::Wait || c.verb == Verb::Frames)
      state_.started = true;
    return c;
  }

 private:
  // Keep these lists in step with the branches of ParseAction, ParseExpect and
  // ParseInstrumentExpect. A form that has a branch but is not listed is offered to the extensions
  // first.
  static bool Builtin(const std::string& verb, const std::string& second) {
    static const char* const verbs[] = {
        "prefs", "pref", "load", "wait", "frames", "time-scale", "tap", "tap-at", "touch", "key",
        "click-bound", "show", "hide", "call", "set", "mark",
        // instruments
        "hover", "unhover", "wheel", "screen", "rename", "move", "touches"};
    static const char* const expects[] = {
        "pref", "pref-text", "scene", "time-scale", "active", "visible", "value", "shows", "text",
        "sound", "no-sound", "url", "log", "no-log", "gui",
        // instruments
        "position", "distance", "on-screen", "off-screen", "animation", "animation-time", "sounds",
        "busy", "no-busy", "message", "no-message", "unobscured", "enabled"};
    if (verb == "expect")
      return std::find(std::begin(expects), std::end(expects), second) != std::end(expects);
    return std::find(std::begin(verbs), std::end(verbs), verb) != std::end(verbs);
  }

  bool TryExtension(Command& c) {
    std::vector<std::string> texts;
    for (const Word& w : words_) texts.push_back(w.text);
    size_t used = 0;
    // FindCommand reports through `used` how many leading words belong to the command's name; the
    // words after them become its arguments. The check is optional and returns a fault text, where
    // empty means the arguments are fine. The pointer is kept in the Command and used again when
    // the script runs.
    const ExtensionCommand* ext = FindCommand(texts, &used);
    if (!ext) return false;
    c.verb = Verb::Extension;
    c.extension = ext;
    c.args.assign(texts.begin() + long(used), texts.end());
    if (ext->check) {
      std::string fault = ext->check(c.args);
      if (!fault.empty()) throw Error(fault);
    }
    return true;
  }

  // The default is true, so a new verb is refused before the game has started until it is listed
  // here. The listed ones are allowed on a script's first line.
  static bool NeedsGame(Verb v) {
    switch (v) {
      case Verb::PrefsClear:
      case Verb::PrefSet:
      case Verb::PrefSetText:
      case Verb::Load:
      case Verb::Wait:
      case Verb::Frames:
      case Verb::TimeScale:
      case Verb::Mark:
      case Verb::ExpectPref:
      case Verb::ExpectPrefText:
      case Verb::ExpectTimeScale:
      case Verb::ExpectNoSound:
      case Verb::ExpectUrl:
      case Verb::ExpectLog:
      case Verb::ExpectNoLog:
      case Verb::ExpectSounds:
      case Verb::Extension:
        return false;
      default:
        return true;
    }
  }

  // Makes sure that word i exists, counting the verb as word 0. The message quotes the words
  // before i, so `call` alone gives "call" needs TARGET.METHOD.
  void Need(size_t i, const std::string& what) {
    if (i >= words_.size()) throw Error("\"" + Head(i) + "\" needs " + what);
  }
  // n counts the verb too: "load SCENE" is 2, and "expect scene == NAME" is 4.
  void Count(size_t n, const std::string& form) {
    if (words_.size() != n) throw Error("expected \"" + form + "\"");
  }
  std::string Head(size_t n) const {
    std::string s;
    for (size_t i = 0; i < n && i < words_.size(); ++i) s += (i ? " " : "") + words_[i].text;
    return s;
  }
  // There is no bounds check, so Need, Count or a test of words_.size() has to come first.
  const std::string& W(size_t i) const { return words_[i].text; }
  std::string Rest(size_t i) const { return RestOfLine(line_, words_, i); }
  const eng::AssetCatalogue& Assets() const { return *ctx_.assets; }

  // Texts and scene names pass false for `orderAllowed`, which leaves them == and !=.
  Op ParseOp(size_t i, bool orderAllowed) {
    const std::string& s = W(i);
    Op op;
    if (s == "==")
      op = Op::Eq;
    else if (s == "!=")
      op = Op::Ne;
    else if (s == "<")
      op = Op::Lt;
    else if (s == "<=")
      op = Op::Le;
    else if (s == ">")
      op = Op::Gt;
    else if (s == ">=")
      op = Op::Ge;
    else
      throw Error("expected one of == != < <= > >=, got \"" + s + "\"");
    if (!orderAllowed && op != Op::Eq && op != Op::Ne)
      throw Error("only == and != apply here, got \"" + s + "\"");
    return op;
  }

  bool ParseBool(size_t i) {
    if (W(i) == "true") return true;
    if (W(i) == "false") return false;
    throw Error("expected true or false, got \"" + W(i) + "\"");
  }

  void Scene(const std::string& name) {
    if (std::find(ctx_.scenes.begin(), ctx_.scenes.end(), name) == ctx_.scenes.end()) {
      std::string all;
      for (auto& s : ctx_.scenes) all += (all.empty() ? "" : ", ") + s;
      throw Error("no scene \"" + name + "\" in the build (" + all + ")");
    }
  }

  // A text that starts with '@' or '/' is split by MemberDot, and whether the member exists is
  // left to the caller. Anything else is CLASS.FIELD, split at its first dot and looked up at
  // once. That form has no object to read from, so it takes shared fields only, and `call` turns
  // it off through `classAllowed`.
  MemberRef Member(const std::string& text, bool classAllowed) {
    MemberRef m;
    m.text = text;
    if (!text.empty() && (text[0] == '@' || text[0] == '/')) {
      size_t dot = MemberDot(text);
      if (dot == std::string::npos || dot + 1 >= text.size())
        throw Error("expected TARGET.NAME, got \"" + text + "\"");
      m.target = ParseTarget(text.substr(0, dot), Assets());
      m.name = text.substr(dot + 1);
      if (!IsIdent(m.name)) throw Error("\"" + m.name + "\" is not a field or method name");
      return m;
    }
    if (!classAllowed)
      throw Error("expected TARGET.METHOD with a target /Path or @Type, got \"" + text + "\"");
    size_t dot = text.find('.');
    if (dot == std::string::npos)
      throw Error("expected TARGET.FIELD or CLASS.FIELD, got \"" + text + "\"");
    m.classType = &FindType(text.substr(0, dot));
    m.name = text.substr(dot + 1);
    m.classField = m.classType->FindField(m.name);
    if (!m.classField) throw Error(m.classType->name + " declares no field \"" + m.name + "\"");
    if (!m.classField->shared)
      throw Error(m.classType->name + "." + m.name +
                  " belongs to each object, not the class: write @" + m.classType->name + "." +
                  m.name);
    return m;
  }

  // The field a member names when the script alone tells it; null when it
  // depends on which components the object carries.
  static const eng::FieldInfo* KnownField(const MemberRef& m) {
    if (m.classWide()) return m.classField;
    // A path says nothing about the components on the object, and a target that goes through a
    // field ends at an object the script does not describe. In both cases the lookup has to wait
    // for the running world.
    if (!m.target.type || !m.target.viaField.empty()) return nullptr;
    const eng::FieldInfo* f = m.target.type->FindField(m.name);
    if (!f) throw Error(m.target.type->name + " declares no field \"" + m.name + "\"");
    return f;
  }

  // Like KnownField, but it also insists on the field's kind. Its callers ignore the result and
  // use it for the errors.
  const eng::FieldInfo* KnownFieldOfTarget(const TargetSpec& t, const std::string& field,
                                           eng::FieldKind kind) {
    if (!t.type || !t.viaField.empty()) return nullptr;
    const eng::FieldInfo* f = t.type->FindField(field);
    if (!f) throw Error(t.type->name + " declares no field \"" + field + "\"");
    if (f->kind != kind)
      throw Error(t.type->name + "." + field + " is a " + eng::FieldKindName(f->kind) + ", not a " +
                  eng::FieldKindName(kind));
    return f;
  }

  // Each branch checks the number of words before it reads them. Forms that end in free text or a
  // value use Need and take the rest of the line, so spaces are allowed there; the others use
  // Count and refuse extra words.
  void ParseAction(Command& c, const std::string& verb) {
    if (verb == "prefs") {
      Count(2, "prefs clear");
      if (W(1) != "clear") throw Error("expected \"prefs clear\"");
      c.verb = Verb::PrefsClear;
    } else if (verb == "pref") {
      Need(1, "set or set-text");
      if (W(1) == "set") {
        Count(4, "pref set KEY INT");
        c.verb = Verb::PrefSet;
        c.name = W(2);
        c.number = double(ParseInteger(W(3), "the value", INT_MIN, INT_MAX));
      } else if (W(1) == "set-text") {
        Need(3, "a key and a text");
        c.verb = Verb::PrefSetText;
        c.name = W(2);
        c.text = Rest(3);
      } else {
        throw Error("expected \"pref set KEY INT\" or \"pref set-text KEY TEXT\"");
      }
    } else if (verb == "load") {
      Count(2, "load SCENE");
      c.verb = Verb::Load;
      c.name = W(1);
      Scene(c.name);
    } else if (verb == "wait") {
      Count(2, "wait SECONDS");
      c.verb = Verb::Wait;
      c.number = ParseNumber(W(1), "the seconds");
      if (c.number < 0) throw Error("the seconds must not be negative");
    } else if (verb == "frames") {
      Count(2, "frames N");
      c.verb = Verb::Frames;
      c.count = ParseInteger(W(1), "the frame count", 0, 100000000);
    } else if (verb == "time-scale") {
      Count(2, "time-scale VALUE");
      c.verb = Verb::TimeScale;
      c.number = ParseNumber(W(1), "the time scale");
      if (c.number < 0 || c.number > kMaxTimeScale)
        throw Error("the time scale must be from 0 to " + std::to_string(int(kMaxTimeScale)));
    } else if (verb == "tap") {
      Count(2, "tap TARGET");
      c.verb = Verb::Tap;
      c.target = ParseTarget(W(1), Assets());
    } else if (verb == "tap-at") {
      Count(3, "tap-at X Y");
      c.verb = Verb::TapAt;
      c.x = float(ParseNumber(W(1), "X"));
      c.y = float(ParseNumber(W(2), "Y"));
    } else if (verb == "touch") {
      ParseTouch(c);
    } else if (verb == "key") {
      Count(3, "key back down|up|tap");
      if (W(1) != "back") throw Error("the only key is \"back\", got \"" + W(1) + "\"");
      c.verb = Verb::Key;
      if (W(2) == "down")
        c.key = KeyStep::Down;
      else if (W(2) == "up")
        c.key = KeyStep::Up;
      else if (W(2) == "tap")
        c.key = KeyStep::Tap;
      else
        throw Error("expected \"key back down\", \"up\" or \"tap\", got \"" + W(2) + "\"");
    } else if (verb == "click-bound") {
      Need(1, "COMPONENT.METHOD");
      c.verb = Verb::ClickBound;
      size_t dot = W(1).find('.');
      if (dot == std::string::npos) throw Error("expected COMPONENT.METHOD, got \"" + W(1) + "\"");
      c.type = &FindType(W(1).substr(0, dot));
      c.name = W(1).substr(dot + 1);
      const eng::MethodInfo* m = c.type->FindMethod(c.name);
      if (!m) throw Error(c.type->name + " has no public action \"" + c.name + "\"");
      c.argText = Rest(2);
      // A trial run for the errors; Runner::ClickBound converts the text again. Unlike `call`, a
      // missing argument is no error here, because it means any bound argument will do.
      if (!c.argText.empty()) ParseArgument(m->arg, c.argText);
    } else if (verb == "show" || verb == "hide") {
      Count(2, verb + " TARGET");
      c.verb = verb == "show" ? Verb::Show : Verb::Hide;
      c.target = ParseTarget(W(1), Assets());
    } else if (verb == "call") {
      Need(1, "TARGET.METHOD");
      c.verb = Verb::Call;
      c.member = Member(W(1), false);
      c.argText = Rest(2);
      const TargetSpec& t = c.member.target;
      // For other targets the method is unknown until the object is found, and Runner::Call makes
      // these checks.
      if (t.type && t.viaField.empty()) {
        const eng::MethodInfo* m = t.type->FindMethod(c.member.name);
        if (!m) throw Error(t.type->name + " has no public action \"" + c.member.name + "\"");
        CheckCallArgument(*m, t.type->name, c.argText);
      }
    } else if (verb == "set") {
      Need(2, "TARGET.FIELD VALUE");
      c.verb = Verb::Set;
      c.member = Member(W(1), true);
      c.valueText = RawRest(line_, words_, 2);
      // With a known field the value is converted once as a trial and the result dropped, so a
      // wrong type is reported before anything runs. Reference fields skip the trial, because
      // their paths need a world; the resolver that returns null only fills the parameter.
      // Runner::Set does the real conversion from valueText.
      if (const eng::FieldInfo* f = KnownField(c.member)) {
        c.value = ExpectedFor(*f, c.valueText);
        if (!eng::IsReferenceKind(*f)) {
          try {
            eng::JsonToValue(*f, c.value, Assets(), [](const std::string&) { return nullptr; });
          } catch (const std::exception& e) {
            throw Error("\"" + f->name + "\": " + e.what());
          }
        }
      } else {
        c.value = eng::ParseLooseJson(c.valueText);
      }
    } else if (verb == "mark") {
      Count(1, "mark");
      c.verb = Verb::Mark;
    } else if (verb == "hover") {
      c.verb = Verb::Hover;
      if (words_.size() == 2) {
        c.target = ParseTarget(W(1), Assets());
      } else {
        // Count puts quotes around the form, so the inner ones make the message read "hover X Y"
        // or "hover TARGET".
        Count(3, "hover X Y\" or \"hover TARGET");
        c.x = float(ParseNumber(W(1), "X"));
        c.y = float(ParseNumber(W(2), "Y"));
      }
    } else if (verb == "unhover") {
      Count(1, "unhover");
      c.verb = Verb::Unhover;
    } else if (verb == "wheel") {
      Count(2, "wheel STEPS");
      c.verb = Verb::Wheel;
      c.number = ParseNumber(W(1), "STEPS");
    } else if (verb == "screen") {
      Count(2, "screen WxH");
      c.verb = Verb::Screen;
      // "1920x1080" splits into 1920 and 1080. A second 'x' stays in the height and ParseInteger
      // refuses it, as it does an empty side.
      size_t x = W(1).find('x');
      if (x == std::string::npos)
        throw Error("expected a size like 1920x1080, got \"" + W(1) + "\"");
      c.w = float(ParseInteger(W(1).substr(0, x), "the width", 16, 16384));
      c.h = float(ParseInteger(W(1).substr(x + 1), "the height", 16, 16384));
    } else if (verb == "rename") {
      Count(3, "rename TARGET NAME");
      c.verb = Verb::Rename;
      c.target = ParseTarget(W(1), Assets());
      c.name = W(2);
      // '/' separates the names in an object path, so a name that held one could not be written in
      // a target.
      if (c.name.empty() || c.name.find('/') != std::string::npos)
        throw Error("an object's name must not be empty or hold '/', got \"" + c.name + "\"");
    } else if (verb == "move") {
      Count(6, "move TARGET to X Y Z");
      if (W(2) != "to") throw Error("expected \"move TARGET to X Y Z\"");
      c.verb = Verb::Move;
      c.target = ParseTarget(W(1), Assets());
      Point(3, c);
    } else if (verb == "touches") {
      ParseTouches(c);
    } else {
      throw Error("unknown command \"" + verb + "\" (see docs/scenarios.md)");
    }
  }

  static void CheckCallArgument(const eng::MethodInfo& m, const std::string& type,
                                const std::string& arg) {
    // Tested first because ParseArgument accepts an empty text for a String, and a forgotten
    // argument would go through as "".
    if (m.arg != eng::ArgKind::None && arg.empty())
      throw Error(type + "." + m.name + " takes " + ArgKindName(m.arg) + " argument");
    try {
      ParseArgument(m.arg, arg);
    } catch (const std::exception& e) {
      throw Error(type + "." + m.name + " " + e.what());
    }
  }

  void ParseTouch(Command& c) {
    Count(5, "touch begin|move|stay|end ID X Y");
    c.verb = Verb::Touch;
    FingerStep f = Finger(1);
    c.touch = f.step;
    c.touchId = f.id;
    c.x = f.x;
    c.y = f.y;
  }

  // Several fingers in one frame: "touches STEP ID X Y [STEP ID X Y ...]".
  void ParseTouches(Command& c) {
    c.verb = Verb::Touches;
    // Finger reads four words unchecked, so the words after the verb must come in whole groups of
    // four. Two fingers make 9 words, and (9 - 1) % 4 is 0.
    if (words_.size() < 5 || (words_.size() - 1) % 4 != 0)
      throw Error("expected \"touches STEP ID X Y [STEP ID X Y ...]\"");
    for (size_t i = 1; i < words_.size(); i += 4) {
      FingerStep f = Finger(i);
      // An ID may appear once per line, so ending a finger and beginning it again takes two
      // frames.
      for (const FingerStep& g : c.fingers)
        if (g.id == f.id) throw Error("touch " + W(i + 1) + " takes one step per frame");
      c.fingers.push_back(f);
    }
  }

  // STEP ID X Y from word i, checked against the fingers held down so far.
  FingerStep Finger(size_t i) {
    FingerStep f;
    const std::string& step = W(i);
    if (step == "begin")
      f.step = TouchStep::Begin;
    else if (step == "move")
      f.step = TouchStep::Move;
    else if (step == "stay")
      f.step = TouchStep::Stay;
    else if (step == "end")
      f.step = TouchStep::End;
    else
      throw Error("expected touch begin, move, stay or end, got \"" + step + "\"");
    const std::string& id = W(i + 1);
    f.id = int(ParseInteger(id, "the touch ID", 0, 999));
    f.x = float(ParseNumber(W(i + 2), "X"));
    f.y = float(ParseNumber(W(i + 3), "Y"));
    auto held = state_.fingers.find(f.id);
    // The map follows the script as it will run: begin adds a finger, end removes it, move and
    // stay store its position. Lines must therefore be parsed in order. A finger that is begun
    // twice, or used while it is up, is caught here before the game starts.
    if (f.step == TouchStep::Begin) {
      if (held != state_.fingers.end())
        throw Error("touch " + id + " is already down (end it first)");
      state_.fingers[f.id] = {f.x, f.y};
      return f;
    }
    if (held == state_.fingers.end()) throw Error("touch " + id + " is not down (begin it first)");
    // Exact comparison works because both sides went through the same conversion: "10" and "10.0"
    // give the same float.
    if (f.step == TouchStep::Stay && (held->second.first != f.x || held->second.second != f.y))
      throw Error("touch " + id + " stays where it is, at " + ShowNumber(held->second.first) + " " +
                  ShowNumber(held->second.second) + " (use move to move it)");
    if (f.step == TouchStep::End)
      state_.fingers.erase(held);
    else
      held->second = {f.x, f.y};
    return f;
  }

  // X Y Z from word i.
  void Point(size_t i, Command& c) {
    c.x = float(ParseNumber(W(i), "X"));
    c.y = float(ParseNumber(W(i + 1), "Y"));
    c.z = float(ParseNumber(W(i + 2), "Z"));
  }

  void ParseInstrumentExpect(Command& c, const std::string& what) {
    if (what == "position") {
      // The seventh word is Z and the eighth is the optional radius, so kDefaultNear applies to
      // the seven-word form.
      if (words_.size() != 7 && words_.size() != 8)
        throw Error("expected \"expect position TARGET near X Y Z [R]\"");
      if (W(3) != "near") throw Error("expected \"near\" after the target, got \"" + W(3) + "\"");
      c.verb = Verb::ExpectPosition;
      c.target = ParseTarget(W(2), Assets());
      Point(4, c);
      c.number = words_.size() == 8 ? ParseNumber(W(7), "the radius") : kDefaultNear;
      if (c.number <= 0) throw Error("the radius must be above 0");
    } else if (what == "distance") {
      Count(6, "expect distance TARGET TARGET OP D");
      c.verb = Verb::ExpectDistance;
      c.target = ParseTarget(W(2), Assets());
      c.other = ParseTarget(W(3), Assets());
      c.op = ParseOp(4, true);
      c.number = ParseNumber(W(5), "the distance");
    } else if (what == "on-screen" || what == "off-screen") {
      Count(3, "expect " + what + " TARGET");
      c.verb = Verb::ExpectOnScreen;
      // One verb serves both forms, and the flag holds the answer the script wants; busy and
      // message work the same way.
      c.flag = what == "on-screen";
      c.target = ParseTarget(W(2), Assets());
    } else if (what == "animation") {
      Count(4, "expect animation TARGET STATE");
      c.verb = Verb::ExpectAnimation;
      c.target = ParseTarget(W(2), Assets());
      c.name = W(3);
    } else if (what == "animation-time") {
      Count(5, "expect animation-time TARGET OP T");
      c.verb = Verb::ExpectAnimationTime;
      c.target = ParseTarget(W(2), Assets());
      c.op = ParseOp(3, true);
      c.number = ParseNumber(W(4), "the normalised time");
    } else if (what == "sounds") {
      Count(5, "expect sounds NAME OP N");
      c.verb = Verb::ExpectSounds;
      c.name = W(2);
      // Without this check a misspelt name would let "expect sounds NAME == 0" pass, whatever the
      // game played.
      if (!Assets().HasSound(c.name)) throw Error("no sound \"" + c.name + "\" in the build");
      c.op = ParseOp(3, true);
      c.number = double(ParseInteger(W(4), "the count", 0, INT_MAX));
    } else if (what == "busy" || what == "no-busy") {
      Count(2, "expect " + what);
      c.verb = Verb::ExpectBusy;
      c.flag = what == "busy";
    } else if (what == "message" || what == "no-message") {
      c.flag = what == "message";
      // The positive form takes one or more names, the negative form exactly one.
      if (c.flag ? words_.size() < 4 : words_.size() != 4)
        throw Error(c.flag ? "expected \"expect message TARGET NAME [NAME ...]\""
                           : "expected \"expect no-message TARGET NAME\"");
      c.verb = Verb::ExpectMessage;
      c.target = ParseTarget(W(2), Assets());
      for (size_t i = 3; i < words_.size(); ++i) {
        if (!IsIdent(W(i))) throw Error("\"" + W(i) + "\" is not a message name");
        c.args.push_back(W(i));
      }
    } else if (what == "unobscured") {
      if (words_.size() != 3 && words_.size() != 4)
        throw Error("expected \"expect unobscured TARGET [SHARE]\"");
      c.verb = Verb::ExpectUnobscured;
      c.target = ParseTarget(W(2), Assets());
      c.number = 0;
      if (words_.size() == 4) {
        std::string share = W(3);
        // The share is stored as a fraction: "25%" and "0.25" both give 0.25. "1" and "100%" are
        // refused, and a bare "%" leaves an empty text that ParseNumber refuses. Without a share
        // the number stays 0.
        bool percent = !share.empty() && share.back() == '%';
        if (percent) share.pop_back();
        c.number = ParseNumber(share, "the share") / (percent ? 100 : 1);
        if (c.number < 0 || c.number >= 1)
          throw Error("the share is from 0 to below 1 (or 0% to below 100%), got \"" + W(3) + "\"");
      }
    } else if (what == "enabled") {
      Count(5, "expect enabled TARGET TYPE true|false");
      c.verb = Verb::ExpectEnabled;
      c.target = ParseTarget(W(2), Assets());
      c.type = &FindType(W(3));
      c.flag = ParseBool(4);
    } else {
      throw Error("unknown expectation \"" + what + "\" (see docs/scenarios.md)");
    }
  }

  // Word 0 is "expect" and word 1 is `what`, so the arguments start at W(2) and the counts include
  // both. Kinds not found here go on to ParseInstrumentExpect, which raises the error for unknown
  // ones.
  void ParseExpect(Command& c, const std::string& what) {
    if (what == "pref") {
      Count(5, "expect pref KEY OP VALUE");
      c.verb = Verb::ExpectPref;
      c.name = W(2);
      c.op = ParseOp(3, true);
      c.number = double(ParseInteger(W(4), "the value", INT_MIN, INT_MAX));
    } else if (what == "pref-text") {
      Need(4, "KEY OP \"TEXT\"");
      c.verb = Verb::ExpectPrefText;
      c.name = W(2);
      c.op = ParseOp(3, false);
      c.text = Rest(4);
    } else if (what == "scene") {
      Count(4, "expect scene == NAME");
      c.verb = Verb::ExpectScene;
      c.op = ParseOp(2, false);
      c.name = W(3);
      Scene(c.name);
    } else if (what == "time-scale") {
      Count(4, "expect time-scale OP VALUE");
      c.verb = Verb::ExpectTimeScale;
      c.op = ParseOp(2, true);
      c.number = ParseNumber(W(3), "the time scale");
    } else if (what == "active" || what == "visible") {
      Count(4, "expect " + what + " TARGET true|false");
      c.verb = what == "active" ? Verb::ExpectActive : Verb::ExpectVisible;
      c.target = ParseTarget(W(2), Assets());
      c.flag = ParseBool(3);
    } else if (what == "value") {
      Need(4, "TARGET.FIELD OP VALUE");
      c.verb = Verb::ExpectValue;
      c.member = Member(W(2), true);
      const eng::FieldInfo* f = KnownField(c.member);
      c.op = ParseOp(3, true);
      if (words_.size() < 5) throw Error("expected \"expect value TARGET.FIELD OP VALUE\"");
      c.valueText = RawRest(line_, words_, 4);
      // A known field lets the operator and value be checked against its kind now. Otherwise the
      // value is only read as loose JSON.
      if (f) {
        c.value = ExpectedFor(*f, c.valueText);
        CheckComparable(*f, c.op, c.value, Assets());
      } else {
        c.value = eng::ParseLooseJson(c.valueText);
      }
    } else if (what == "shows") {
      Count(4, "expect shows TARGET FIELD");
      c.verb = Verb::ExpectShows;
      c.target = ParseTarget(W(2), Assets());
      c.name = W(3);
      KnownFieldOfTarget(c.target, c.name, eng::FieldKind::Picture);
    } else if (what == "text") {
      Need(3, "TARGET \"TEXT\"");
      c.verb = Verb::ExpectText;
      c.target = ParseTarget(W(2), Assets());
      c.text = Rest(3);
    } else if (what == "sound") {
      Count(5, "expect sound TARGET FIELD VOLUME");
      c.verb = Verb::ExpectSound;
      c.target = ParseTarget(W(2), Assets());
      c.name = W(3);
      KnownFieldOfTarget(c.target, c.name, eng::FieldKind::Sound);
      c.number = ParseNumber(W(4), "the volume");
    } else if (what == "no-sound") {
      Count(2, "expect no-sound");
      c.verb = Verb::ExpectNoSound;
    } else if (what == "url" || what == "log") {
      Need(2, "a \"TEXT\"");
      c.verb = what == "url" ? Verb::ExpectUrl : Verb::ExpectLog;
      c.text = Rest(2);
    } else if (what == "no-log") {
      Need(2, "a \"TEXT\"");
      c.verb = Verb::ExpectNoLog;
      c.text = Rest(2);
    } else if (what == "gui") {
      Need(2, "label, no-label, button or no-button");
      if (W(2) == "label" || W(2) == "no-label") {
        Need(3, "a \"TEXT\"");
        c.verb = W(2) == "label" ? Verb::ExpectGuiLabel : Verb::ExpectGuiNoLabel;
        c.text = Rest(3);
      } else if (W(2) == "button" || W(2) == "no-button") {
        Count(7, "expect gui " + W(2) + " X Y W H");
        c.verb = W(2) == "button" ? Verb::ExpectGuiButton : Verb::ExpectGuiNoButton;
        c.x = float(ParseNumber(W(3), "X"));
        c.y = float(ParseNumber(W(4), "Y"));
        c.w = float(ParseNumber(W(5), "W"));
        c.h = float(ParseNumber(W(6), "H"));
      } else {
        throw Error(
            "expected \"expect gui label\", \"no-label\", \"button\" or \"no-button\", got \"" +
            W(2) + "\"");
      }
    } else {
      ParseInstrumentExpect(c, what);
    }
  }

  std::string_view line_;
  std::vector<Word> words_;
  const ParseContext& ctx_;
  ParseState& state_;
};

}  // namespace

// Does not throw for a bad line: the message is stored with its file and line number and the loop
// goes on, so one pass can report several faults. The commands of good lines are returned even
// when there are errors; the caller must look at `errors` before it runs them.
Script ParseScript(const std::string& file, const std::string& text, const ParseContext& ctx) {
  Script script;
  ParseState state;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Counted before blank lines and comments are skipped, so the numbers match the file.
    ++number;
    std::string trimmed = line;
    // '\r' is trimmed as well, so a file with CRLF line ends parses like any other.
    trimmed.erase(0, trimmed.find_first_not_of(" \t\r"));
    trimmed.erase(trimmed.find_last_not_of(" \t\r") + 1);
    if (trimmed.empty() || trimmed[0] == '#') continue;
    try {
      // The parser holds a view of `trimmed`, which lives until the end of this pass of the loop;
      // the Command gets its own copy as `source`.
      LineParser parser(trimmed, ctx, state);
      Command c = parser.Parse();
      c.line = number;
      c.source = trimmed;
      script.commands.push_back(std::move(c));
    } catch (const std::exception& e) {
      script.errors.push_back(file + ":" + std::to_string(number) + ": error: " + e.what());
    }
  }
  return script;
}

}  // namespace scenario
