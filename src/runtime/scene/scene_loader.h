// Scene files: JSON descriptions of objects, their components and every
// field the scene sets, checked against the fields each component declares.
//
//   {"templates": {"LevelButton": {...object...}},
//    "objects": [
//      {"name": "Canvas", "components": [{"type": "UIRect", "stretch": true}],
//       "children": [
//         {"use": "LevelButton", "repeat": {"var": "n", "from": 1, "to": 20},
//          "name": "Level${n}", "position": ["${n*60}", 0, 0]}]}]}
//
// A file with a fault is refused whole, with a message naming the file, the
// object path and the field; nothing of it is left in the world.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/core/world.h"

namespace eng {

class SceneLoader {
 public:
  explicit SceneLoader(std::string sceneDir) : dir_(std::move(sceneDir)) {}

  // The build's scene list, in build order (scenes/catalogue.json).
  std::vector<std::string> ReadCatalogue() const;
  // Builds the named scene's objects, not yet live. Throws on any fault.
  std::vector<GameObject*> Build(World& world, const std::string& scene) const;
  // Same, from JSON already in memory; `source` names it in messages.
  static std::vector<GameObject*> BuildFrom(World& world, const nlohmann::json& doc,
                                            const std::string& source);
  std::string FileOf(const std::string& scene) const { return dir_ + "/" + scene + ".json"; }

 private:
  std::string dir_;
};

// Reads a JSON file, throwing a message with the file name on failure.
nlohmann::json ReadJsonFile(const std::string& path);
// The same for text already in memory; `path` names it in messages.
nlohmann::json ParseJsonText(const std::string& path, const std::string& text);

}  // namespace eng
