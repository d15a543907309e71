// A bare world on the headless backend, with no scenes, for runtime tests.
#pragma once

#include "runtime/assets/catalogue.h"
#include "runtime/core/world.h"
#include "runtime/headless/headless_backend.h"

namespace sftest {

struct TestWorld {
  eng::AssetCatalogue assets;
  eng::HeadlessBackend backend{1280, 800};
  eng::World world{backend, assets};

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame();
  }
  int ObjectCount() const {
    int n = 0;
    world.ForEachObject([&](eng::GameObject*) { ++n; });
    return n;
  }
};

}  // namespace sftest
