// A scenario script, parsed and checked before anything runs: one Command
// per line that is not blank or a comment.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/reflect.h"

namespace eng {
class AssetCatalogue;
}

namespace scenario {

struct ExtensionCommand;

enum class Op { Eq, Ne, Lt, Le, Gt, Ge };
const char* OpText(Op op);

struct TargetFilter {
  std::string field;  // "name" is the object's name, anything else a declared field
  std::string value;
};

// Which object a command acts on, as the script wrote it.
struct TargetSpec {
  std::string text;
  std::string path;                     // "/Root/Child" form
  const eng::TypeInfo* type = nullptr;  // "@Type" form
  std::vector<TargetFilter> filters;    // "[name=X,field=v]"
  int index = 0;                        // "#N", counted from 1; 0 when absent
  std::string viaField;                 // "@Type.FIELD": the object that field holds
  bool empty() const { return text.empty(); }
};

// TARGET.NAME (a field or method on the target's components) or CLASS.FIELD
// (a class-wide field).
struct MemberRef {
  std::string text;
  TargetSpec target;
  const eng::TypeInfo* classType = nullptr;
  const eng::FieldInfo* classField = nullptr;
  std::string name;
  bool classWide() const { return classType != nullptr; }
};

enum class Verb {
  PrefsClear,
  PrefSet,
  PrefSetText,
  Load,
  Wait,
  Frames,
  TimeScale,
  Tap,
  TapAt,
  Touch,
  Key,
  ClickBound,
  Show,
  Hide,
  Call,
  Set,
  Mark,
  ExpectPref,
  ExpectPrefText,
  ExpectScene,
  ExpectTimeScale,
  ExpectActive,
  ExpectVisible,
  ExpectValue,
  ExpectShows,
  ExpectText,
  ExpectSound,
  ExpectNoSound,
  ExpectUrl,
  ExpectLog,
  ExpectNoLog,
  ExpectGuiLabel,
  ExpectGuiNoLabel,
  ExpectGuiButton,
  ExpectGuiNoButton,
  // Instruments: where things are, what plays, what covers what.
  Hover,
  Unhover,
  Wheel,
  Screen,
  Rename,
  Move,
  Touches,
  ExpectPosition,
  ExpectDistance,
  ExpectOnScreen,
  ExpectAnimation,
  ExpectAnimationTime,
  ExpectSounds,
  ExpectBusy,
  ExpectMessage,
  ExpectUnobscured,
  ExpectEnabled,
  Extension  // a command another area of the game registered (scenario/extensions.h)
};

enum class TouchStep { Begin, Move, Stay, End };
enum class KeyStep { Down, Up, Tap };

// One finger's step of a `touches` line.
struct FingerStep {
  TouchStep step = TouchStep::Begin;
  int id = 0;
  float x = 0, y = 0;
};

// `expect position ... near` without a radius: within 10 cm.
constexpr double kDefaultNear = 0.1;

// Whether a verb is an expectation (counted as passed or failed).
bool IsExpectation(Verb verb);

struct Command {
  int line = 0;
  std::string source;  // the line as written, without surrounding blanks
  Verb verb = Verb::Mark;
  TargetSpec target;
  TargetSpec other;  // the second target of `expect distance`
  MemberRef member;
  std::string name;  // pref key, scene, field of shows/sound, method of click-bound
  std::string text;  // pref-text value, expected text, url, log or label text
  const eng::TypeInfo* type = nullptr;  // component type of click-bound
  std::string argText;                  // call / click-bound argument as written ("" = none)
  nlohmann::json value;                 // set / expect value
  std::string valueText;
  Op op = Op::Eq;
  double number = 0;  // seconds, time scale, volume, pref value
  long count = 0;     // frames
  int touchId = 0;
  TouchStep touch = TouchStep::Begin;
  KeyStep key = KeyStep::Tap;
  float x = 0, y = 0, w = 0, h = 0;
  float z = 0;
  bool flag = false;                // expect active / visible / on-screen / busy / message
  std::vector<FingerStep> fingers;  // touches
  const ExtensionCommand* extension = nullptr;
  std::vector<std::string> args;  // the extension's words after its name; message names
};

struct ParseContext {
  std::vector<std::string> scenes;  // the build's scene catalogue
  const eng::AssetCatalogue* assets = nullptr;
};

struct Script {
  std::vector<Command> commands;
  std::vector<std::string> errors;  // "FILE:LINE: error: ..."
};

Script ParseScript(const std::string& file, const std::string& text, const ParseContext& context);

// Shared by the parser and the runner.
eng::Value ParseArgument(eng::ArgKind kind, const std::string& text);  // throws std::runtime_error
TargetSpec ParseTarget(const std::string& text, const eng::AssetCatalogue& assets);  // throws

}  // namespace scenario
