// A scene file of any bytes: parsed and expanded (templates, repeats,
// expressions) or refused with a message, never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "runtime/scene/expand.h"
#include "runtime/scene/scene_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    nlohmann::json doc = eng::ParseJsonText("fuzz.json", text);
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) return 0;
    const nlohmann::json templates =
        doc.contains("templates") ? doc["templates"] : nlohmann::json::object();
    for (const auto& object : doc["objects"]) eng::scene::ExpandObject(object, templates, {}, "/");
  } catch (const std::exception&) {
    // refused, as a broken file must be
  }
  return 0;
}
