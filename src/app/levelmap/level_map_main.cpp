// level_map DATA_FOLDER SCENE OUT.png: draws the level a scene builds, from
// above, to a PNG (scripts/level-map draws every mission scene).
#include <unistd.h>

#include <filesystem>
#include <iostream>

#include "app/host.h"
#include "app/levelmap/level_picture.h"
#include "app/levelmap/level_plan.h"
#include "runtime/assets/preview/png_file.h"
#include "runtime/core/world.h"
#include "runtime/headless/headless_backend.h"
#include "runtime/scene/scene_loader.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: level_map DATA_FOLDER SCENE OUT.png\n";
    return 2;
  }
  const std::string data = argv[1], scene = argv[2], out = argv[3];
  // A store of its own, thrown away: drawing a map must not touch the player's.
  const auto store =
      std::filesystem::temp_directory_path() / ("level-map-" + std::to_string(::getpid()));
  int status = 0;
  try {
    app::Options options;
    options.headless = true;
    options.data = data;
    options.prefs = (store / "prefs.db").string();
    std::filesystem::create_directories(store);
    app::Host host(options);
    host.Prepare(std::make_unique<eng::HeadlessBackend>(1280, 800));
    eng::SceneLoader loader(data + "/scenes");
    std::vector<eng::GameObject*> roots = loader.Build(host.world(), scene);
    levelmap::LevelPlan plan = levelmap::PlanOf(roots);
    for (eng::GameObject* root : roots) host.world().DeleteDetached(root);
    eng::preview::WritePng(out, levelmap::DrawPlan(plan, scene));
  } catch (const std::exception& e) {
    std::cerr << "level_map: " << e.what() << "\n";
    status = 1;
  }
  std::filesystem::remove_all(store);
  return status;
}
