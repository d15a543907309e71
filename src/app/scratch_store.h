// A store of its own for a run that is not the player's game (a scenario, a
// benchmark) and gives no --prefs: it goes away afterwards, so such a run
// never reads or changes the player's saved progress.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "app/options.h"

namespace app {

struct ScratchStore {
  std::filesystem::path dir;
  explicit ScratchStore(Options& options) {
    const bool ownGame = options.scenario.empty() && options.benchEnemies == 0;
    if (ownGame || !options.prefs.empty()) return;
    std::string pattern =
        (std::filesystem::temp_directory_path() / "strikeforce-scratch-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a scratch store folder");
    dir = pattern;
    options.prefs = (dir / "prefs.db").string();
  }
  ~ScratchStore() {
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }
  ScratchStore(const ScratchStore&) = delete;
  ScratchStore& operator=(const ScratchStore&) = delete;
};

}  // namespace app
