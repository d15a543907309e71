// The cost of one frame of the runtime when many components have a frame
// callback: the game's menus and missions keep a few hundred live, so
// 10,000 is a generous ceiling.
#include <benchmark/benchmark.h>

#include "platform/component.h"
#include "runtime/assets/catalogue.h"
#include "runtime/core/world.h"
#include "runtime/headless/headless_backend.h"

namespace {

class Ticker : public eng::Component {
 public:
  int ticks = 0;
  void Update() override { ++ticks; }
  static void Describe(eng::TypeBuilder<Ticker>& t) { t.Field("ticks", &Ticker::ticks); }
};
SF_COMPONENT(Ticker);

// One component per object (as scenes have them), or all on a few objects.
void FrameStep(benchmark::State& state, int perObject) {
  eng::AssetCatalogue assets;
  eng::HeadlessBackend backend(1280, 800);
  eng::World world(backend, assets);
  const int total = int(state.range(0));
  eng::GameObject* holder = nullptr;
  Ticker* first = nullptr;
  for (int i = 0; i < total; ++i) {
    if (i % perObject == 0) holder = world.Create("Ticker" + std::to_string(i), nullptr);
    Ticker* t = holder->AddComponent<Ticker>();
    if (!first) first = t;
  }
  world.Frame();  // every component starts
  int before = first->ticks;
  for (auto _ : state) world.Frame();
  state.counters["components"] = total;
  // Proof that the callbacks ran: one tick per frame.
  state.counters["ticks_per_frame"] = double(first->ticks - before) / double(state.iterations());
}

void BM_FrameStepOnePerObject(benchmark::State& state) {
  FrameStep(state, 1);
}
void BM_FrameStepHundredPerObject(benchmark::State& state) {
  FrameStep(state, 100);
}

BENCHMARK(BM_FrameStepOnePerObject)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameStepHundredPerObject)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
