// Load-time costs of the made-not-downloaded assets. Targets: a 30 s music
// loop in under 150 ms; a button picture in well under a millisecond.
#include <benchmark/benchmark.h>

#include "runtime/assets/catalogue.h"
#include "runtime/assets/raster.h"
#include "runtime/assets/synth.h"
#include "runtime/assets/textures.h"

namespace {

using namespace eng;

// The description is filled in before the loop, so only Synthesize is timed, and DoNotOptimize
// keeps the compiler from dropping the unused result.
void BM_MissionMusic30s(benchmark::State& state) {
  SoundDesc d;
  d.recipe = "music";
  d.seconds = 30;
  d.params = {{"tempo", 128}, {"mood", 1}};
  for (auto _ : state) benchmark::DoNotOptimize(Synthesize(d));
  // The label is only printed beside the result; a slower run still passes.
  state.SetLabel("target < 150 ms");
}
BENCHMARK(BM_MissionMusic30s)->Unit(benchmark::kMillisecond);

void BM_GunShot(benchmark::State& state) {
  SoundDesc d;
  d.recipe = "shot";
  d.seconds = 0.5f;
  for (auto _ : state) benchmark::DoNotOptimize(Synthesize(d));
}
BENCHMARK(BM_GunShot)->Unit(benchmark::kMicrosecond);

// Loads the two JSON files on the first call and hands every later caller the same catalogue,
// which is left allocated until the process ends.
AssetCatalogue& Shipped() {
  static AssetCatalogue* cat = [] {
    auto* c = new AssetCatalogue;
    c->LoadFiles({SF_ASSETS_DIR "/ui_common.json", SF_ASSETS_DIR "/sounds.json"});
    return c;
  }();
  return *cat;
}

void BM_RasterButton(benchmark::State& state) {
  // Fetched ahead of the loop, so neither the first load nor the lookup counts towards the raster
  // time.
  const PictureDesc* p = Shipped().Picture("btn_play_hover");
  for (auto _ : state) benchmark::DoNotOptimize(RasterizePicture(*p, 256, 80));
}
BENCHMARK(BM_RasterButton)->Unit(benchmark::kMicrosecond);

void BM_RasterWeapon(benchmark::State& state) {
  const PictureDesc* p = Shipped().Picture("weapon_ak47");
  for (auto _ : state) benchmark::DoNotOptimize(RasterizePicture(*p, 512, 192));
}
BENCHMARK(BM_RasterWeapon)->Unit(benchmark::kMicrosecond);

void BM_Texture256(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(MakeTexture("grass", 256));
}
BENCHMARK(BM_Texture256)->Unit(benchmark::kMillisecond);

void BM_PictureLookup(benchmark::State& state) {
  // Holding the reference keeps the loop to the name lookup alone.
  AssetCatalogue& cat = Shipped();
  for (auto _ : state) benchmark::DoNotOptimize(cat.Picture("hud_fire"));
}
BENCHMARK(BM_PictureLookup);

}  // namespace

// Defines main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
