// The whole game's mission frame (mission rules, HUD, radar, touch
// dispatch, framework and physics; nothing drawn) on campaign 1's real
// scene, with 12 to 1000 enemies alive; and the memory of 50 Retry cycles.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/crowded_mission.h"
#include "app/host.h"
#include "game/input/aim_help.h"
#include "game/input/control_settings.h"
#include "game/input/controls_layout.h"
#include "game/input/gyro_aim.h"
#include "game/input/hit_feedback.h"
#include "game/mission/gui_controller.h"
#include "platform/shooter.h"
#include "runtime/core/world.h"
#include "runtime/headless/headless_backend.h"

namespace {

struct Game {
  std::filesystem::path store;
  std::unique_ptr<app::Host> host;

  Game() {
    app::Options options;
    options.headless = true;
    options.data = SF_BENCH_DATA_DIR;
    store =
        std::filesystem::temp_directory_path() / ("bench-mission-" + std::to_string(::getpid()));
    std::filesystem::create_directories(store);
    options.prefs = (store / "prefs.db").string();
    host = std::make_unique<app::Host>(options);
    host->Prepare(std::make_unique<eng::HeadlessBackend>(1280, 800));
  }
  ~Game() {
    host.reset();
    std::filesystem::remove_all(store);
  }
  eng::World& world() { return host->world(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) host->Frame();
  }
  // Level 20 of campaign 1, briefing confirmed, the player unkillable.
  void StartMission() {
    eng::Prefs().SetInt("currentLevel", app::kCrowdedLevel);
    world().LoadNow("GamePlay1");
    Frames(2);
    app::EnterCrowdedMission(world());
    Frames(2);
  }
  // Tops the enemies up to `n`, every one fighting, and lets them close in.
  void Populate(int n) {
    app::CrowdTheMission(world(), n);
    Frames(180);
  }
};

// One timed frame, kept out of line so that an instruction count can be
// taken of the timed frames alone (valgrind --tool=callgrind
// --toggle-collect='*TimedFrame*'), which stays the same on a busy machine.
[[gnu::noinline]] void TimedFrame(Game& g) {
  g.host->Frame();
}

void BM_GameMissionFrame(benchmark::State& state) {
  Game g;
  g.StartMission();
  g.Populate(int(state.range(0)));
  for (auto _ : state) TimedFrame(g);
  state.counters["enemies"] = double(shooter::ShooterEnemy::All().size());
  int fighting = 0;
  for (shooter::ShooterEnemy* e : shooter::ShooterEnemy::All())
    fighting += e->GetComponent<shooter::ShooterEnemyAI>()->state >= 2;
  state.counters["fighting"] = fighting;
  state.counters["playing"] = game::GUI_Controller::resume ? 1 : 0;
  // How densely the crowd stands at the end: the mean distance from each
  // living enemy to the nearest other, and how many others stand within 2 m
  // of each (the separation's and the crowd tree's work per enemy follows it).
  std::vector<eng::Vec3> feet;
  for (shooter::ShooterEnemy* e : shooter::ShooterEnemy::All())
    if (!e->dead) feet.push_back(e->transform().position());
  double nearestSum = 0, within = 0;
  for (size_t i = 0; i < feet.size(); ++i) {
    float nearest = 1e9f;
    for (size_t j = 0; j < feet.size(); ++j) {
      if (i == j) continue;
      const float d =
          glm::distance(eng::Vec3(feet[i].x, 0, feet[i].z), eng::Vec3(feet[j].x, 0, feet[j].z));
      nearest = std::min(nearest, d);
      within += d <= 2.f;
    }
    nearestSum += nearest;
  }
  state.counters["nearest_m"] = feet.size() > 1 ? nearestSum / double(feet.size()) : 0;
  state.counters["within2m"] = feet.empty() ? 0 : within / double(feet.size());
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_GameMissionFrame)
    ->Arg(12)
    ->Arg(36)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

// The same frames at every size: the first ten seconds of game time after the
// crowd was placed and given three seconds to close in. Above, the frames
// timed are as many as fit in the timer's time, so a small crowd is timed
// over minutes of play, long after it settled, and a large one over its first
// seconds, while it still closes in and its frames cost more (at 1000 about
// 0.9 ms over the first ten seconds, 0.6 ms over the first eighty): the two
// figures come from different parts of the fight. Read the growth with the
// crowd here.
void BM_GameMissionTenSeconds(benchmark::State& state) {
  BM_GameMissionFrame(state);
}
BENCHMARK(BM_GameMissionTenSeconds)
    ->Iterations(600)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);

// What the Controls page's settings add to a mission frame: the per-frame
// work of the components that read them (the controls' placement, the aim
// help, the vibration and the gyroscope aim) and the reads the touch look
// and the joystick make, on campaign 1's level 20. The first argument: 0
// plays with the defaults; 1 with every setting on (vibration watching the
// hit points, the aim help casting its ray, the view turning with the
// gyroscope); 2 the same with the view held on an enemy 3 m ahead, so that
// the ray always ends on it. The second: how many enemies are alive.
void BM_ControlSettingsFrame(benchmark::State& state) {
  Game g;
  const int mode = int(state.range(0));
  if (mode > 0) {
    for (int id : {game::kInvertLook, game::kLeftHanded, game::kAutoFire, game::kAimAssist,
                   game::kVibration, game::kGyroAim})
      game::SetControl(id, game::kOn);
    game::SetControl(game::kJoystickStyle, game::kMoveAndStrafe);
    game::SetControl(game::kLookSpeedX, 150);
    game::SetControl(game::kButtonOpacity, 60);
    eng::input::VirtualGyroscope(true, {0.1f, 0.2f, 0});
  }
  g.StartMission();
  g.Populate(int(state.range(1)));
  g.Frames(60);
  auto* layout = eng::FindObjectOfType<game::ControlsLayout>();
  auto* aim = eng::FindObjectOfType<game::AimHelp>();
  auto* feedback = eng::FindObjectOfType<game::HitFeedback>();
  auto* gyro = eng::FindObjectOfType<game::GyroAim>();
  if (!layout || !aim || !feedback || !gyro) {
    state.SkipWithError("a component of the control settings is missing from the mission");
    return;
  }
  if (mode == 2) {
    // The gyroscope still runs its course but holds the view on the enemy.
    eng::input::VirtualGyroscope(true, eng::Vec3(0.f));
    const eng::Transform& view = eng::Camera::Main()->transform();
    const eng::Vec3 feet = view.position() + view.forward() * 3.f - eng::Vec3(0, 1, 0);
    for (shooter::ShooterEnemy* e : shooter::ShooterEnemy::All())
      if (!e->dead) {
        if (auto* ai = e->GetComponent<shooter::ShooterEnemyAI>()) ai->SetEnabled(false);
        if (auto* body = e->GetComponent<eng::CharacterController>()) body->Teleport(feet);
        e->transform().SetPosition(feet);
        break;
      }
    g.Frames(2);
  }
  for (auto _ : state) {
    layout->Update();
    aim->Update();
    feedback->Update();
    gyro->Update();
    benchmark::DoNotOptimize(game::CurrentLookScale());
    benchmark::DoNotOptimize(game::ControlValue(game::kJoystickStyle));
    benchmark::DoNotOptimize(game::MouseOverTouch());
  }
  state.counters["onEnemy"] = game::AimHelp::onEnemy ? 1 : 0;
}
BENCHMARK(BM_ControlSettingsFrame)
    ->Args({0, 12})
    ->Args({1, 12})
    ->Args({2, 12})
    ->Args({1, 100})
    ->Args({1, 1000})
    ->Unit(benchmark::kMicrosecond);

// Peak resident memory so far, in kilobytes.
double PeakKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6));
  return 0;
}
double ResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6));
  return 0;
}

// A Retry from the pause panel 50 times over, two seconds of play each.
void BM_RetryCycles(benchmark::State& state) {
  for (auto _ : state) {
    Game g;
    eng::Prefs().SetInt("currentLevel", 11);
    g.world().LoadNow("GamePlay1");
    double afterFirst = 0, residentFirst = 0;
    for (int cycle = 1; cycle <= 50; ++cycle) {
      g.Frames(2);
      g.world().FindByPath("/Briefing")->SendMessage("ObjectiveOK");
      g.Frames(120);
      auto* hud = eng::FindObjectOfType<game::GUI_Controller>();
      hud->PauseGame();
      g.Frames(1);
      hud->RetryMission();
      g.Frames(1);
      if (cycle == 1) {
        afterFirst = PeakKb();
        residentFirst = ResidentKb();
      }
    }
    state.counters["peak_kb_cycle1"] = afterFirst;
    state.counters["peak_kb_cycle50"] = PeakKb();
    state.counters["rss_kb_cycle1"] = residentFirst;
    state.counters["rss_kb_cycle50"] = ResidentKb();
  }
}
BENCHMARK(BM_RetryCycles)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
