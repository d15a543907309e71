// A run in a browser tab. The page calls main() once the saves folder has
// been read back from the browser's database; from then on the browser
// drives the frames, and each one returns to it.
#include <emscripten.h>

#include <iostream>
#include <memory>

#include "app/host.h"
#include "app/mission_bench.h"
#include "app/page_query.h"
#include "app/process_clock.h"
#include "app/run.h"
#include "app/scratch_store.h"
#include "platform/app.h"
#include "runtime/prefs/persisting_prefs.h"
#include "runtime/web_backend/page.h"
#include "runtime/web_backend/web_backend.h"

namespace app {

namespace {

// Where the page mounts the folder it keeps in the browser's database.
constexpr const char* kSavesPath = "/saves/prefs.db";

struct WebRun {
  std::unique_ptr<ScratchStore> scratch;  // a benchmark's store, for as long as the page
  std::unique_ptr<Host> host;
  std::unique_ptr<MissionBench> bench;  // ?bench=N: until its figures are in
  eng::WebBackend* web = nullptr;
  bool hidden = false;
  bool screenKeptOn = false;
  // No second thread in a page: sounds are made and converted ahead one a
  // frame from the second frame on (not while a benchmark measures), so
  // that none stalls its first play.
  size_t nextSound = 0;
  bool soundsLeft = true;
};
WebRun* gRun = nullptr;  // lives as long as the page

void OnVisibility(bool hidden) {
  WebRun& run = *gRun;
  if (hidden == run.hidden) return;
  run.hidden = hidden;
  // The browser stops sending frames to a hidden page: the pause is set
  // here, not in a frame, as a phone app is paused in the background.
  run.host->world().SetPaused(hidden);
  run.web->PauseAudio(hidden);
  if (hidden) {
    eng::app::Log("the page is hidden: the game is paused");
    eng::web::PersistSaves();
  } else {
    eng::app::Log("the page is visible again: the game goes on");
    run.web->FrameSeconds();  // the time away is not game time
  }
}

void Frame(void*) {
  WebRun& run = *gRun;
  if (run.hidden) return;
  eng::World& world = run.host->world();
  if (run.bench) {
    if (!run.bench->Frame(*run.host)) {
      std::cout << MissionBench::Report(run.bench->Figures(*run.host)) << std::endl;
      run.bench.reset();  // the game plays on
    }
  } else {
    run.host->Frame();
    if (run.soundsLeft && world.frameCount() > 1)
      run.soundsLeft = run.web->PrepareSound(run.nextSound++);
  }
  if (world.frameCount() == 1) {
    eng::app::Log("first frame presented " + std::to_string(int(MillisecondsSinceStart())) +
                  " ms after start");
    eng::web::MarkFirstFrame();
  }
  bool keepOn = world.sleepTimeout == eng::app::kSleepNever;
  if (keepOn != run.screenKeptOn) {
    eng::web::KeepScreenOn(keepOn);
    run.screenKeptOn = keepOn;
  }
  if (world.quitRequested()) {
    // A page cannot close its own tab: the game stops and says so.
    eng::app::Log("the game has ended");
    eng::web::PersistSaves();
    // The ended page keeps no screen on.
    if (run.screenKeptOn) eng::web::KeepScreenOn(false);
    run.screenKeptOn = false;
    eng::web::MarkQuit();
    emscripten_cancel_main_loop();
  }
}

}  // namespace

namespace {
// The saves folder lives in memory until the page copies it into the
// browser's database, so the store asks for that after every write.
std::unique_ptr<eng::PrefStore> KeptByThePage(std::unique_ptr<eng::PrefStore> store) {
  return std::make_unique<eng::PersistingPrefStore>(std::move(store), eng::web::PersistSaves);
}
}  // namespace

int RunWeb(const Options& given) {
  // A scenario script (the page's ?scenario=) runs headless, all at once.
  if (given.headless)
    return RunHeadless(given, [](Host& host) { host.SetPrefsLayer(KeptByThePage); });
  Options options = given;
  eng::web::CanvasSize canvas = eng::web::ReadCanvasSize();
  options.width = int(canvas.cssWidth * canvas.pixelRatio);
  options.height = int(canvas.cssHeight * canvas.pixelRatio);

  gRun = new WebRun;
  gRun->scratch = std::make_unique<ScratchStore>(options);
  gRun->host = std::make_unique<Host>(options);
  if (options.benchEnemies > 0)
    gRun->bench = std::make_unique<MissionBench>(options.benchEnemies, options.benchFrames);
  Host& host = *gRun->host;
  if (options.prefs.empty()) host.SetDefaultPrefsPath(kSavesPath);
  host.SetPrefsLayer(KeptByThePage);
  // No second thread in a page: the data loads at once, before the canvas
  // opens.
  host.LoadData();
  eng::DesktopOptions d;
  d.width = canvas.cssWidth;
  d.height = canvas.cssHeight;
  auto backend = std::make_unique<eng::WebBackend>(d, host.assets());
  if (!backend->Ok()) {
    std::cerr << "strikeforce: cannot draw on the page (" << backend->Error() << ")\n";
    return 2;
  }
  gRun->web = backend.get();
  host.Prepare(std::move(backend));
  host.StartFirstScene();
  eng::web::SetPageHandlers({OnVisibility, [] { gRun->web->PressBack(); }});
  // Does not return: the browser calls Frame once per display frame.
  emscripten_set_main_loop_arg(Frame, nullptr, 0, 1);
  return 0;
}

}  // namespace app

// The tests' page object asks through this (web/pre.js).
extern "C" EMSCRIPTEN_KEEPALIVE const char* sf_page_query(const char* question) {
  static std::string answer;
  answer = app::gRun ? app::AnswerPageQuery(*app::gRun->host, question)
                     : std::string("error: the game has not started");
  return answer.c_str();
}
