// The real game, headless, on a store of its own, with one mission scene
// loaded and its briefing confirmed, ready for a test to run frames.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/host.h"
#include "platform/engine.h"
#include "runtime/headless/headless_backend.h"

namespace missiontest {

class MissionWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    app::Options options;
    options.headless = true;
    options.data = SF_SOURCE_DIR;
    store_ = std::filesystem::temp_directory_path() /
             ("mission-test-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(store_);
    options.prefs = (store_ / "prefs.db").string();
    host_ = std::make_unique<app::Host>(options);
    std::unique_ptr<eng::HeadlessBackend> device = MakeDevice();
    device_ = device.get();
    host_->Prepare(std::move(device));
  }
  // A test that watches what reaches the device hands in its own.
  virtual std::unique_ptr<eng::HeadlessBackend> MakeDevice() {
    return std::make_unique<eng::HeadlessBackend>(1280, 800);
  }
  void TearDown() override {
    host_.reset();
    std::filesystem::remove_all(store_);
  }

  // Loads a mission at `level` and hands the player control.
  void Play(const std::string& scene, int level = 1) {
    eng::Prefs().SetInt("currentLevel", level);
    world().journal().recordHistory = true;  // the tests count sounds
    world().LoadNow(scene);
    Frames(2);
    world().FindByPath("/Briefing")->SendMessage("ObjectiveOK");
    Frames(2);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) host_->Frame();
  }
  eng::World& world() { return host_->world(); }
  eng::GameObject* Find(const std::string& path) { return world().FindByPath(path); }
  template <class T>
  T* Get(const std::string& path) {
    eng::GameObject* o = Find(path);
    return o ? o->GetComponent<T>() : nullptr;
  }

  std::filesystem::path store_;
  std::unique_ptr<app::Host> host_;
  eng::HeadlessBackend* device_ = nullptr;  // owned by the host
};

}  // namespace missiontest
