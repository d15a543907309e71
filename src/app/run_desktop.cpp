// A run in a window: the player's game.
#include <SDL.h>
#ifdef __linux__
#include <sys/resource.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <future>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/host.h"
#include "app/mission_bench.h"
#include "app/process_clock.h"
#include "app/run.h"
#include "app/scratch_store.h"
#include "platform/app.h"
#include "runtime/desktop_backend/desktop_backend.h"
#include "runtime/prefs/pref_path.h"

namespace app {

namespace {

// Each presented frame's wall time, for the window benchmark: the time from
// the end of the frame before, which is what the player waits between
// pictures. The rest says where a slow frame's time went: handing it to the
// driver, the swap, the wait for the frame before, the physics steps it ran,
// pictures and texts it rasterized, whether the 3D view changed size, the
// game's own work (the frame's update less its drawing) and, by name, what
// the renderer made.
struct FrameRecord {
  double at = 0;  // seconds since the first frame ended
  float ms = 0;
  float scale = 1;
  std::string scene;
  eng::PresentNotes present;
  int fixedSteps = 0;
  float gameMs = 0;
};

class FrameLog {
 public:
  explicit FrameLog(std::string path) : path_(std::move(path)) {}
  ~FrameLog() { Write(); }

  void Note(const std::string& scene, float scale, const eng::PresentNotes& present, int fixedSteps,
            float updateMs) {
    if (path_.empty()) return;
    const auto now = std::chrono::steady_clock::now();
    if (started_) {
      FrameRecord r;
      r.at = std::chrono::duration<double>(now - first_).count();
      r.ms = float(std::chrono::duration<double, std::milli>(now - last_).count());
      r.scale = scale;
      r.scene = scene;
      r.present = present;
      r.fixedSteps = fixedSteps;
      r.gameMs = std::max(0.f, updateMs - present.renderMs - present.swapMs - present.waitMs);
      records_.push_back(std::move(r));
    } else {
      first_ = now;
      started_ = true;
    }
    last_ = now;
  }

 private:
  void Write() const {
    if (path_.empty()) return;
    FILE* f = std::fopen(path_.c_str(), "w");
    if (!f) {
      std::cerr << "strikeforce: --frame-log: cannot write " << path_ << "\n";
      return;
    }
    std::fprintf(f,
                 "# seconds frame_ms scale scene render_ms swap_ms wait_ms fixed_steps "
                 "pictures_made texts_made view_resized meshes triangles view_px hud_px "
                 "hud_textured_px game_ms draws made\n");
    for (const FrameRecord& r : records_) {
      const eng::PresentNotes& p = r.present;
      const eng::desktop::RenderNotes& d = p.drawn;
      std::fprintf(f, "%.4f %.3f %.3f %s %.3f %.3f %.3f %d %d %d %d %d %d %ld %ld %ld %.3f %d %s\n",
                   r.at, r.ms, r.scale, r.scene.c_str(), p.renderMs, p.swapMs, p.waitMs,
                   r.fixedSteps, d.picturesMade, d.textsMade, d.viewResized ? 1 : 0, d.meshes,
                   d.triangles, d.viewPixels, d.hudPixels, d.hudTexturedPixels, r.gameMs, d.draws,
                   d.made.empty() ? "-" : d.made.c_str());
    }
    std::fclose(f);
  }

  std::string path_;
  bool started_ = false;
  std::chrono::steady_clock::time_point first_, last_;
  std::vector<FrameRecord> records_;
};

}  // namespace

int RunDesktop(const Options& given) {
  Options options = given;
  ScratchStore scratch(options);
  Host host(options);
  eng::DesktopOptions d;
  d.width = options.width;
  d.height = options.height;
  d.vsync = options.vsync;
  d.fullscreen = options.fullscreen;
  d.quality = options.quality;
  // The data loads while the window opens: both take a while and neither
  // needs the other.
  if (options.prefs.empty()) host.SetDefaultPrefsPath(eng::DefaultPrefPath());
  std::future<void> data = std::async(std::launch::async, [&host] { host.LoadData(); });
  auto backend = std::make_unique<eng::DesktopBackend>(d, host.assets());
  data.get();
  if (!backend->Ok()) {
    std::cerr << "strikeforce: cannot open a window (" << backend->Error() << "); try --headless\n";
    return 2;
  }
  eng::DesktopBackend* desktop = backend.get();
  host.Prepare(std::move(backend));
  // Sounds are made and converted for the device on first use; the menu's
  // music took a menu frame's worth of time. Made ahead while the splash
  // stands, they are ready; at the lowest priority, so that the splash's
  // own frames keep the cores.
  std::future<void> sounds = std::async(std::launch::async, [desktop] {
#ifdef __linux__
    setpriority(PRIO_PROCESS, 0, 19);  // this thread only, on Linux
#endif
    desktop->PrepareSounds();
  });
  host.StartFirstScene();
  // Straight into a mission no splash frame builds the renderer's programs:
  // they are built here, before the first frame, and not in the first
  // seconds of play.
  if (!options.start.empty()) desktop->WarmUpRenderer();
  bool shot = options.screenshot.empty();
  bool paused = false;
  FrameLog frames(options.frameLog);
  std::unique_ptr<MissionBench> bench;
  if (options.benchEnemies > 0)
    bench = std::make_unique<MissionBench>(options.benchEnemies, options.benchFrames);
  while (!host.world().quitRequested()) {
    if (desktop->focusLost()) {
      // In the background: no frames, no sound, as a phone app is paused.
      if (!paused) {
        eng::app::Log("the window lost focus: the game is paused");
        paused = true;
        desktop->PauseAudio(true);
        host.world().SetPaused(true);
      }
      eng::FrameInput idle;
      desktop->Pump(idle);
      if (idle.quit) break;
      SDL_Delay(30);
      continue;
    }
    if (paused) {
      eng::app::Log("the window has focus again: the game goes on");
      paused = false;
      desktop->PauseAudio(false);
      host.world().SetPaused(false);
      desktop->FrameSeconds();  // the time away is not game time
    }
    if (!shot && host.world().realtime() >= options.screenshotAfter) {
      desktop->Screenshot(options.screenshot, nullptr);
      shot = true;
      host.Frame();
      if (options.quitAfter < 0) break;
      continue;
    }
    if (bench && !bench->Frame(host)) {
      std::cout << MissionBench::Report(bench->Figures(host)) << std::endl;
      break;
    }
    const auto updateStart = std::chrono::steady_clock::now();
    if (!bench) host.Frame();
    const float updateMs = float(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - updateStart)
            .count());
    frames.Note(host.world().activeScene(), desktop->RenderScale(), desktop->LastPresent(),
                host.world().fixedStepsLastFrame(), updateMs);
    // The game asks the screen never to sleep (the splash does); a desktop
    // honours that by keeping the screen saver away.
    if (host.world().sleepTimeout == eng::app::kSleepNever && SDL_IsScreenSaverEnabled())
      SDL_DisableScreenSaver();
    if (host.world().frameCount() == 1)
      eng::app::Log("first frame presented " + std::to_string(int(MillisecondsSinceStart())) +
                    " ms after start");
    if (options.quitAfter > 0 && host.world().realtime() >= options.quitAfter) break;
  }
  return 0;
}

}  // namespace app
