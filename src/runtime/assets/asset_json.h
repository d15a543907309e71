// Reading picture and sound entries out of JSON, strictly: an unknown
// field, a wrong type or a value out of range is refused with the place it
// was found, so a typo in a data file cannot silently change a picture.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "runtime/assets/assets.h"

namespace eng::assetjson {

// Where in which file a value sits, for error messages such as
// "assets/ui.json: pictures.btn_play.shapes[2].kind: unknown kind".
struct Where {
  const std::string* source;
  std::string path;
  Where Key(const std::string& key) const {
    return {source, path.empty() ? key : path + "." + key};
  }
  Where Index(size_t i) const { return {source, path + "[" + std::to_string(i) + "]"}; }
  [[noreturn]] void Fail(const std::string& what) const;
};

Rgba ParseColour(const nlohmann::json& value, const Where& where);

// Applies the fields present in `entry` on top of `picture` (which holds the
// base's values, or defaults). "base" is left to the caller.
void ApplyPicture(const nlohmann::json& entry, const Where& where, PictureDesc& picture);
void ApplySound(const nlohmann::json& entry, const Where& where, SoundDesc& sound);

// Checks a finished sound (after its base was applied): the recipe exists
// and takes every param given.
void CheckSound(const SoundDesc& sound, const Where& where);

}  // namespace eng::assetjson
