// Reads happen many times a frame, so they must cost tens of nanoseconds;
// writes follow a button press and may cost a disk sync each.
//
// The store file goes to the system temporary folder (TMPDIR), so point
// TMPDIR at the filesystem to measure: a tmpfs makes the sync free.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "runtime/prefs/sqlite_prefs.h"

namespace {

// Every key the game keeps, so lookups probe a table of realistic size.
const char* const kCatalogue[] = {"music",
                                  "soundfx",
                                  "minimap",
                                  "Quality",
                                  "Earnings",
                                  "Gun",
                                  "Gun2",
                                  "Gun3",
                                  "Gun4",
                                  "Gun5",
                                  "Gun6",
                                  "GamePlay1",
                                  "GamePlay2",
                                  "GamePlay3",
                                  "campaign1Completed",
                                  "campaign2Completed",
                                  "campaign3Completed",
                                  "campaign4Completed",
                                  "compaign2",
                                  "compaign3",
                                  "currentLevel",
                                  "Level",
                                  "Level1",
                                  "Level2",
                                  "UnlockedLevel",
                                  "unlockleveladd",
                                  "Mode",
                                  "PAK"};

class StoreFile {
 public:
  StoreFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bench-prefs-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create " + pattern);
    folder_ = pattern;
    store = eng::OpenPrefStore((folder_ / "prefs.db").string(), nullptr);
    for (const char* key : kCatalogue) store->SetInt(key, 1);
    store->SetString("1", "1 0");
  }
  ~StoreFile() {
    store.reset();
    std::filesystem::remove_all(folder_);
  }
  std::unique_ptr<eng::SqlitePrefStore> store;

 private:
  std::filesystem::path folder_;
};

void BM_GetIntPresent(benchmark::State& state) {
  StoreFile file;
  const eng::PrefStore& store = *file.store;
  size_t i = 0;
  for (auto _ : state) {
    std::string_view key = kCatalogue[i++ % std::size(kCatalogue)];
    benchmark::DoNotOptimize(store.GetInt(key));
  }
}
BENCHMARK(BM_GetIntPresent);

void BM_GetIntNeverWritten(benchmark::State& state) {
  StoreFile file;
  const eng::PrefStore& store = *file.store;
  for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("campaign5Completed"));
}
BENCHMARK(BM_GetIntNeverWritten);

void BM_GetString(benchmark::State& state) {
  StoreFile file;
  const eng::PrefStore& store = *file.store;
  for (auto _ : state) benchmark::DoNotOptimize(store.GetString("1"));
}
BENCHMARK(BM_GetString);

// Wall-clock time: the sync waits on the disk, not the processor.
void BM_SetIntDurable(benchmark::State& state) {
  StoreFile file;
  int32_t value = 0;
  for (auto _ : state) file.store->SetInt("Earnings", ++value);
}
BENCHMARK(BM_SetIntDurable)->UseRealTime();

void BM_BatchOfFourDurable(benchmark::State& state) {
  StoreFile file;
  int32_t value = 0;
  for (auto _ : state) {
    ++value;
    file.store->Batch([&] {
      file.store->SetInt("Earnings", value);
      file.store->SetInt("Gun3", 1);
      file.store->SetInt("Gun", 3);
      file.store->SetInt("GamePlay1", value);
    });
  }
}
BENCHMARK(BM_BatchOfFourDurable)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
