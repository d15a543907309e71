// A scenario script of any bytes: parsed into commands or into errors with
// their lines, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/assets/catalogue.h"
#include "scenario/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static eng::AssetCatalogue assets;
  scenario::ParseContext context;
  context.scenes = {"Splash", "Menu", "GamePlay1"};
  context.assets = &assets;
  const std::string text(reinterpret_cast<const char*>(data), size);
  scenario::ParseScript("fuzz.txt", text, context);
  return 0;
}
