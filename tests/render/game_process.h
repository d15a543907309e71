// Starts the game (or the scripted shot tool) as a separate process under
// the offscreen video driver, as a player's build runs, and reports how it
// ended.
#pragma once

#include <string>
#include <vector>

namespace render_check {

struct ProcessResult {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
  // The machine has no offscreen GL (or no display at all): the check is
  // skipped rather than failed.
  bool noWindow = false;
};

// `env` entries are NAME=VALUE, added to SDL_VIDEODRIVER=offscreen and
// SDL_AUDIODRIVER=dummy (which they may override).
ProcessResult RunProcess(const std::string& exe, const std::vector<std::string>& args,
                         const std::vector<std::string>& env = {});

}  // namespace render_check
