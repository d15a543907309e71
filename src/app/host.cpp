/*
 * Brings up one run in a fixed order: LoadData for settings, store and assets, Prepare for the
 * world and what is installed on it, StartFirstScene, then Frame over and over. LoadData may be
 * called ahead of Prepare, which calls it again and finds the work done. StartFirstScene and Frame
 * use the world without a check, so Prepare must have succeeded before them.
 */
#include "app/host.h"

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "game/autoplay/autoplay_launch.h"
#include "game/launch.h"
#include "platform/app.h"
#include "runtime/adcard/card_layer.h"
#include "runtime/core/animation_clips.h"
#include "runtime/core/log.h"
#include "runtime/core/render3d.h"
#include "runtime/core/settings.h"
#include "runtime/physics_bridge/install_physics.h"
#include "runtime/prefs/pref_path.h"
#include "runtime/prefs/sqlite_prefs.h"

#ifndef SF_SOURCE_DATA_DIR
#define SF_SOURCE_DATA_DIR ""
#endif

namespace fs = std::filesystem;

namespace app {

namespace {
bool IsDataDir(const fs::path& p) {
  return fs::exists(p / "scenes" / "catalogue.json");
}
}  // namespace

std::string FindDataDir(const std::string& flag) {
  if (!flag.empty()) {
    // A folder named by the flag must be right or the run stops; the candidates below are passed
    // over silently when they do not fit.
    if (!IsDataDir(flag))
      throw std::runtime_error("--data " + flag + ": no scenes/catalogue.json there");
    return flag;
  }
  if (const char* env = std::getenv("SF_DATA_DIR"); env && IsDataDir(env)) return env;
  if (IsDataDir(SF_SOURCE_DATA_DIR)) return SF_SOURCE_DATA_DIR;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // Climbs from the executable: for /opt/game/bin/app it tries /opt/game/bin, /opt/game and /opt,
  // but not the root. Where the link cannot be read, `ec` skips the loop.
  for (fs::path p = exe.parent_path(); !ec && !p.empty() && p != p.root_path(); p = p.parent_path())
    if (IsDataDir(p)) return p.string();
  if (IsDataDir(fs::current_path())) return fs::current_path().string();
  throw std::runtime_error("cannot find the game's data (scenes/catalogue.json); use --data DIR");
}

Host::Host(Options options) : options_(std::move(options)) {}

Host::~Host() {
  world_.reset();
  // The engine holds a plain pointer to the store, so it is cleared before prefs_ is destroyed
  // with the other members.
  eng::SetPrefs(nullptr);
}

void Host::LoadData() {
  // The flag is set at the very end, so a load that threw starts again on the next call. It is a
  // plain bool: a LoadData on another thread must have finished before Prepare.
  if (dataLoaded_) return;
  eng::SetLogToStderr(options_.verbose);
  dataDir_ = FindDataDir(options_.data);
  eng::LoadSettingsFile(dataDir_ + "/config/game.json");

  std::string prefsPath = !options_.prefs.empty() ? options_.prefs
                          : !prefsPath_.empty()   ? prefsPath_
                                                  : eng::DefaultPrefPath();
  if (!options_.prefs.empty()) {
    // A folder that cannot be made is the store's to report: the game still
    // starts, and tells the player that progress cannot be saved.
    std::error_code ignored;
    fs::path parent = fs::path(prefsPath).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ignored);
  }
  eng::SetLogFile(prefsPath + ".log");
  prefs_ = eng::OpenPrefStore(
      prefsPath, [](const std::string& line) { eng::WriteLog(eng::LogLevel::Warning, line); });
  // The layer takes the store over and returns the one to use, so it must come before SetPrefs. A
  // layer set after LoadData has no effect.
  if (prefsLayer_) prefs_ = prefsLayer_(std::move(prefs_));
  eng::SetPrefs(prefs_.get());

  assets_.LoadFolder(dataDir_ + "/assets");
  if (fs::exists(dataDir_ + "/assets/animations.json"))
    eng::LoadAnimationFile(dataDir_ + "/assets/animations.json");
  dataLoaded_ = true;
}

void Host::Prepare(std::unique_ptr<eng::Backend> backend) {
  LoadData();
  // Full-screen ad cards sit between the game and the device.
  backend_ = eng::adcard::WithAdCards(std::move(backend));
  world_ = std::make_unique<eng::World>(*backend_, assets_);
  world_->SetScreenSize(options_.width, options_.height);
  loader_ = std::make_unique<eng::SceneLoader>(dataDir_ + "/scenes");
  world_->SetCatalogue(loader_->ReadCatalogue());
  world_->SetSceneBuilder(
      [this](eng::World& w, const std::string& scene) { return loader_->Build(w, scene); });
  eng::InstallRender3D(*world_);
  eng::InstallPhysics(*world_);
  game::Launch launch;
  launch.classicMenu = options_.menu == "classic";
  launch.seed = options_.seed;
  launch.showFps = options_.fps;
  launch.autoplay = options_.autoplay;
  game::Configure(launch);
}

void Host::Frame() {
  world_->Frame();
  if (!options_.autoplay.empty()) game::KeepAutoplayOn(!options_.start.empty());
}

void Host::StartFirstScene() {
  const auto& cat = world_->catalogue();
  if (cat.empty()) throw std::runtime_error("the build has no scenes");
  if (!options_.start.empty() && std::find(cat.begin(), cat.end(), options_.start) == cat.end())
    throw std::runtime_error("--start " + options_.start + ": the build has no such scene");
  // Written after both checks, so a mistyped scene name leaves the saved level alone, and before
  // the first scene loads, so that its code can already read it. 0 or less keeps the saved level.
  if (options_.level > 0) prefs_->SetInt("currentLevel", options_.level);
  world_->LoadNow(cat.front());
  // Straight on from the first scene, so what it keeps for the whole run
  // (the ad facade, the frame-rate counter) is there as in a normal start.
  if (!options_.start.empty() && options_.start != cat.front()) world_->LoadNow(options_.start);
}

}  // namespace app
