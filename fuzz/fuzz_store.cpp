// A saved store file of any bytes: opened (perhaps set aside as broken, or
// read without writing), and a write then tried, never a crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "runtime/prefs/sqlite_prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "store-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder");
    return std::filesystem::path(pattern);
  }();
  std::filesystem::remove_all(folder);
  std::filesystem::create_directory(folder);
  const std::string path = (folder / "prefs.db").string();
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), long(size));
  try {
    auto store = eng::OpenPrefStore(path, [](const std::string&) {});
    store->GetInt("Earnings");
    store->SetInt("music", 1);
  } catch (const std::exception&) {
    // a locked store is refused
  }
  return 0;
}
