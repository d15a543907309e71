// A headless world with physics and the framework's templates, in which a
// test builds a small level from scene-file JSON and runs frames.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/shooter.h"
#include "runtime/assets/catalogue.h"
#include "runtime/core/world.h"
#include "runtime/headless/headless_backend.h"
#include "runtime/physics_bridge/install_physics.h"
#include "runtime/scene/scene_loader.h"

namespace sftest {

using nlohmann::json;

// The box is 1 thick and centred at y = -0.5, which puts its top at y = 0, the height the tests
// expect of a standing player. A size of 60 covers -30 to 30 in x and z.
inline json Floor(double size = 60) {
  return {{"name", "Floor"},
          {"layer", "Level"},
          {"position", {0, -0.5, 0}},
          {"components", {{{"type", "BoxCollider"}, {"size", {size, 1, size}}}}}};
}

inline json Wall(const std::string& name, json position, json size) {
  return {{"name", name},
          {"layer", "Level"},
          {"position", position},
          {"components", {{{"type", "BoxCollider"}, {"size", size}}}}};
}

// Places an object made from a named template. A null position leaves the key out instead of
// writing a null into the scene.
inline json Use(const std::string& tpl, const std::string& name, json position) {
  json o = {{"use", tpl}, {"name", name}};
  if (!position.is_null()) o["position"] = position;
  return o;
}

// Construct this first, then set hooks, then call Load: the constructor resets the hooks, so any
// set earlier are lost. They are shared by the whole process, and the destructor resets them again
// so that none carries over into the next test.
class ShooterWorld {
 public:
  ShooterWorld() {
    shooter::ResetHooks();
    assets_.LoadFolder(std::string(SF_TEST_DATA_DIR) + "/assets");
    world_ = std::make_unique<eng::World>(backend_, assets_);
    world_->journal().recordHistory = true;  // the tests count sounds
    eng::InstallPhysics(*world_);
    templates_ = eng::ReadJsonFile(std::string(SF_TEST_DATA_DIR) +
                                   "/scenes/shooter/templates.json")["templates"];
  }
  ~ShooterWorld() {
    // Reset by hand because members are destroyed only after this body; the hooks are then cleared
    // once the world is gone.
    world_.reset();
    shooter::ResetHooks();
  }

  void Load(json objects) {
    json doc = {{"templates", templates_}, {"objects", std::move(objects)}};
    // The builder is stored in the world, so it holds its own copy of the document. Builder and
    // catalogue must both be in place before LoadNow asks for the level by name.
    world_->SetSceneBuilder([doc](eng::World& w, const std::string&) {
      return eng::SceneLoader::BuildFrom(w, doc, "test level");
    });
    world_->SetCatalogue({"Level"});
    world_->LoadNow("Level");
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world_->Frame();
  }
  // Counts 60 frames to the second and rounds to the nearest frame: 0.3 gives 18, and 1.4 gives
  // 84.
  void Seconds(double s) { Frames(int(s * 60 + 0.5)); }

  eng::GameObject* Object(const std::string& path) { return world_->FindByPath(path); }
  // Gives null when no object has that path.
  template <class T>
  T* Get(const std::string& path) {
    eng::GameObject* o = Object(path);
    return o ? o->GetComponent<T>() : nullptr;
  }

  // Counts plays since the world was made or since the last ClearSounds. It relies on the journal
  // keeping its history, which the constructor switches on.
  int SoundCount(const std::string& name) const {
    int n = 0;
    for (const auto& s : world_->journal().sounds)
      if (s.sound == name) ++n;
    return n;
  }
  void ClearSounds() { world_->journal().sounds.clear(); }

  eng::World& world() { return *world_; }
  eng::HeadlessBackend& backend() { return backend_; }

 private:
  // Members are destroyed in reverse order, so the catalogue and the backend handed to the world
  // are declared before it and outlast it.
  eng::AssetCatalogue assets_;
  eng::HeadlessBackend backend_{1280, 800};
  std::unique_ptr<eng::World> world_;
  json templates_;
};

}  // namespace sftest
