// A run in a window: the player's game.
#include <SDL.h>

#include <future>
#include <iostream>

#include "app/host.h"
#include "app/process_clock.h"
#include "app/run.h"
#include "platform/app.h"
#include "runtime/desktop_backend/desktop_backend.h"
#include "runtime/prefs/pref_path.h"

namespace app {

int RunDesktop(const Options& options) {
  Host host(options);
  eng::DesktopOptions d;
  d.width = options.width;
  d.height = options.height;
  d.vsync = options.vsync;
  d.fullscreen = options.fullscreen;
  // The data loads while the window opens: both take a while and neither
  // needs the other.
  if (options.prefs.empty()) host.SetDefaultPrefsPath(eng::DefaultPrefPath());
  std::future<void> data = std::async(std::launch::async, [&host] { host.LoadData(); });
  auto backend = std::make_unique<eng::DesktopBackend>(d, host.assets());
  data.get();
  if (!backend->Ok()) {
    std::cerr << "strikeforce: cannot open a window (" << backend->Error()
              << "); try --headless\n";
    return 2;
  }
  eng::DesktopBackend* desktop = backend.get();
  host.Prepare(std::move(backend));
  host.StartFirstScene();
  bool shot = options.screenshot.empty();
  bool paused = false;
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
    host.Frame();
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
