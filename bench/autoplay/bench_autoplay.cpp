// The autoplay bot's own cost in a mission frame: level 20 of campaign 1 in
// full fight, the expert bot playing. The player cannot die and the kill
// target is out of reach, so waves keep coming for the whole run. The world
// runs each frame without the bot; the bot's frame (looking, deciding,
// routing and its fingers) is then timed on its own, as the world would run
// it. The counter `frame_us` is the rest of the frame, for scale.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/host.h"
#include "game/autoplay/autoplay_bot.h"
#include "game/mission/game_controller.h"
#include "platform/shooter.h"
#include "runtime/core/world.h"
#include "runtime/headless/headless_backend.h"

namespace {

using Clock = std::chrono::steady_clock;

// The mission in full fight, made once: the benchmark library calls the
// function several times, and each call goes on with the same fight. It is
// left to the end of the process, as the game itself is.
struct Fight {
  std::unique_ptr<app::Host> host;
  game::AutoplayBot* bot = nullptr;

  Fight() {
    app::Options options;
    options.headless = true;
    options.data = SF_BENCH_DATA_DIR;
    const auto store =
        std::filesystem::temp_directory_path() / ("bench-autoplay-" + std::to_string(::getpid()));
    std::filesystem::create_directories(store);
    options.prefs = (store / "prefs.db").string();
    host = std::make_unique<app::Host>(options);
    host->Prepare(std::make_unique<eng::HeadlessBackend>(1280, 800));
    eng::Prefs().SetInt("currentLevel", 20);
    host->world().LoadNow("GamePlay1");
    for (int i = 0; i < 2; ++i) host->Frame();
    game::GameController::enemiesShouldDie = 1000000;
    bot = game::AutoplayBot::Begin("expert", 1);
    bot->timeLimit = 1e9f;
    // Past the briefing and into the fight.
    for (int i = 0; i < 900; ++i) host->Frame();
    auto* player = host->world().FindByPath("/Player")->GetComponent<shooter::ShooterPlayer>();
    player->maximumHitPoints = player->hitPoints = 1e9f;
    // From here on the world's frames leave the bot out; it is run beside them.
    bot->SetEnabled(false);
  }
};

void BM_BotFrame(benchmark::State& state) {
  static Fight* fight = new Fight;
  double rest = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    fight->host->Frame();
    const auto t1 = Clock::now();
    fight->bot->Update();
    const auto t2 = Clock::now();
    rest += std::chrono::duration<double>(t1 - t0).count();
    state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
  }
  state.counters["frame_us"] = 1e6 * rest / double(state.iterations());
  state.counters["enemies"] = double(shooter::ShooterEnemy::All().size());
  state.counters["shots"] = fight->bot->shots;
}
BENCHMARK(BM_BotFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
