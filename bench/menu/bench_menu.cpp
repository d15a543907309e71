// One frame of the menu scene in the headless backend, with every panel
// built and live: all level buttons, slot displays, toggles and shop
// displays polling the saved store each frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/host.h"
#include "runtime/headless/headless_backend.h"

namespace {

void ActivateAll(eng::World& world) {
  world.ForEachObject([](eng::GameObject* o) { o->SetActive(true); });
}

void BM_MenuFrameEverythingLive(benchmark::State& state) {
  auto dir = std::filesystem::temp_directory_path() / "bench-menu";
  std::filesystem::remove_all(dir);
  app::Options options;
  options.headless = true;
  options.data = SF_SOURCE_DIR;
  options.prefs = (dir / "prefs.db").string();
  {
    app::Host host(options);
    host.Prepare(std::make_unique<eng::HeadlessBackend>(1280, 800));
    host.world().LoadNow("Menu");
    // Twice: a panel's start may hide another.
    for (int i = 0; i < 2; ++i) {
      ActivateAll(host.world());
      for (int f = 0; f < 5; ++f) host.Frame();
    }
    size_t objects = 0, live = 0;
    host.world().ForEachObject([&](eng::GameObject* o) {
      ++objects;
      for (auto& c : o->components()) live += c->isActiveAndEnabled() && (c->type().hooks & eng::kHookUpdate);
    });
    if (host.world().activeScene() != "Menu") state.SkipWithError("the menu scene was left");
    for (auto _ : state) host.Frame();
    state.counters["objects"] = double(objects);
    state.counters["updating"] = double(live);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_MenuFrameEverythingLive)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
