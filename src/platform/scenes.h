// Scene flow: every scene replaces the previous one; loads by name or build
// index; a scene change destroys every object not kept across scenes.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng::scenes {

// The switch happens at the end of the current frame.
void Load(std::string_view name);
void Load(int buildIndex);

struct AsyncLoad {
  std::string scene;
  bool isDone = false;
  bool allowSceneActivation = true;
  float progress = 0;  // 0.9 while waiting for activation, 1 when done
};
// Completes in a later frame; the new scene replaces this one when it is
// ready and activation is allowed.
std::shared_ptr<AsyncLoad> LoadAsync(std::string_view name);

std::string ActiveName();
int ActiveIndex();
int BuildIndexOf(std::string_view name);  // -1 when not in the build
std::vector<std::string> Catalogue();

}  // namespace eng::scenes
