// Boots the engine for one run: finds the data, reads the build's
// configuration, opens the saved store, loads pictures, sounds and
// animations, creates the world on a backend and starts at the first scene.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/options.h"
#include "runtime/assets/catalogue.h"
#include "runtime/core/world.h"
#include "runtime/scene/scene_loader.h"

namespace eng {
class PrefStore;
}

namespace app {

// The folder with scenes/, assets/ and config/: the flag, $SF_DATA_DIR, the
// source tree the build came from, or a parent of the executable.
std::string FindDataDir(const std::string& flag);

class Host {
 public:
  explicit Host(Options options);
  ~Host();

  // Reads the configuration, opens the saved store and loads the assets.
  // Touches nothing of the window, so it may run beside opening one.
  void LoadData();
  // Where the store lives when no --prefs is given (resolved up front, on
  // the main thread, when LoadData runs elsewhere).
  void SetDefaultPrefsPath(std::string path) { prefsPath_ = std::move(path); }
  // Puts a layer around the store once it is open (the browser build keeps
  // its folder after each write).
  using PrefsLayer =
      std::function<std::unique_ptr<eng::PrefStore>(std::unique_ptr<eng::PrefStore>)>;
  void SetPrefsLayer(PrefsLayer layer) { prefsLayer_ = std::move(layer); }
  // Everything up to, but not including, the first frame (LoadData first
  // when it has not run).
  void Prepare(std::unique_ptr<eng::Backend> backend);
  // Creates the first scene of the build.
  void StartFirstScene();
  // One frame; with --autoplay the bot takes over each mission that loads.
  void Frame();

  eng::World& world() { return *world_; }
  eng::Backend& backend() { return *backend_; }
  eng::AssetCatalogue& assets() { return assets_; }
  eng::PrefStore& prefs() { return *prefs_; }
  const Options& options() const { return options_; }
  const std::string& dataDir() const { return dataDir_; }

 private:
  Options options_;
  std::string dataDir_;
  std::string prefsPath_;
  PrefsLayer prefsLayer_;
  bool dataLoaded_ = false;
  eng::AssetCatalogue assets_;
  std::unique_ptr<eng::PrefStore> prefs_;
  std::unique_ptr<eng::Backend> backend_;
  std::unique_ptr<eng::World> world_;
  std::unique_ptr<eng::SceneLoader> loader_;
};

}  // namespace app
