// Scenario commands that other parts of the game bring along, so each area
// can offer its own commands without touching the script parser.
//
// An area registers a command from a static initialiser of a library that is
// linked whole into the game:
//
//   static const bool registered = scenario::RegisterCommand("ads", {check, run});
//
// The runner asks FindCommand for any line whose first words it does not
// know itself, calls `check` while the script is parsed (a fault makes the
// script wrong, exit 2, before anything runs), `run` when the line's turn
// comes, and NotifyMark() whenever a `mark` runs.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace scenario {

// What an expectation found: ok, or what it wanted and what it got.
struct ExtensionOutcome {
  bool ok = true;
  std::string expected;
  std::string got;
};

struct ExtensionCommand {
  // The words after the command's name; "" when they are right, else the
  // fault in words ("unknown network E").
  std::function<std::string(const std::vector<std::string>& args)> check;
  // Runs the command. Actions return ok; expectations return the outcome.
  // A std::exception thrown here is a fault of the script (exit 2).
  std::function<ExtensionOutcome(const std::vector<std::string>& args)> run;
  bool expectation = false;  // counted as passed or failed
};

namespace detail {
inline std::map<std::string, ExtensionCommand>& Commands() {
  static std::map<std::string, ExtensionCommand> commands;
  return commands;
}
inline std::vector<std::function<void()>>& MarkListeners() {
  static std::vector<std::function<void()>> listeners;
  return listeners;
}
}  // namespace detail

// `name` is one word ("ads") or two ("expect ad"). Returns true so that it
// can initialise a static.
inline bool RegisterCommand(const std::string& name, ExtensionCommand command) {
  detail::Commands()[name] = std::move(command);
  return true;
}

// The command a line's words name, trying two words before one; `used` is
// how many words the name took. Null when no area offers the command.
inline const ExtensionCommand* FindCommand(const std::vector<std::string>& words, size_t* used) {
  auto& commands = detail::Commands();
  if (words.size() >= 2) {
    auto it = commands.find(words[0] + " " + words[1]);
    if (it != commands.end()) {
      if (used) *used = 2;
      return &it->second;
    }
  }
  if (!words.empty()) {
    auto it = commands.find(words[0]);
    if (it != commands.end()) {
      if (used) *used = 1;
      return &it->second;
    }
  }
  return nullptr;
}

// Areas that keep records of their own start a new observation window here.
inline bool OnMark(std::function<void()> listener) {
  detail::MarkListeners().push_back(std::move(listener));
  return true;
}
inline void NotifyMark() {
  for (auto& listener : detail::MarkListeners()) listener();
}

// A whole-number read-out against a script's `OP N`, for areas' own
// expectations; the op is one of == != < <= > >=, checked when the line is read.
inline bool CompareCount(long got, const std::string& op, long want) {
  return op == "=="   ? got == want
         : op == "!=" ? got != want
         : op == "<"  ? got < want
         : op == "<=" ? got <= want
         : op == ">"  ? got > want
                      : got >= want;
}

}  // namespace scenario
