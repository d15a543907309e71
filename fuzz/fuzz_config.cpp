// The build's configuration file of any bytes: read, or refused with the old
// settings kept, never a crash.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "runtime/core/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    eng::LoadSettingsText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
    eng::SettingValue("links.rateUs", "");
    eng::SettingValue("share.tweetAddress", "");
  } catch (const std::exception&) {
    // refused, as a broken file must be
  }
  return 0;
}
