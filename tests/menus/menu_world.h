// A bare world on the headless backend with an in-memory store, for building
// small pieces of the menus in code.
#pragma once

#include <memory>

#include "runtime/assets/catalogue.h"
#include "runtime/core/world.h"
#include "runtime/headless/headless_backend.h"
#include "runtime/prefs/memory_prefs.h"

namespace menustest {

struct MenuWorld {
  explicit MenuWorld(int width = 1280, int height = 800) : backend(width, height) {
    eng::SetPrefs(&prefs);
    world = std::make_unique<eng::World>(backend, assets);
    world->journal().recordHistory = true;  // the tests read the addresses opened
  }
  ~MenuWorld() {
    world.reset();
    eng::SetPrefs(nullptr);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Frame();
  }
  eng::GameObject* Create(const char* name) { return world->Create(name, nullptr); }

  eng::MemoryPrefStore prefs;
  eng::AssetCatalogue assets;
  eng::HeadlessBackend backend;
  std::unique_ptr<eng::World> world;
};

}  // namespace menustest
