/*
 * Picks one free name for the whole group of store files, then renames those that exist, each
 * keeping its suffix, since sqlite finds a -wal file by the main file's name.
 */
#include "runtime/prefs/set_aside.h"

#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace eng {
namespace {

constexpr const char* kCompanions[] = {"", "-wal", "-shm", "-journal"};

bool AnyExists(const std::string& base) {
  std::error_code ignored;
  for (const char* suffix : kCompanions) {
    if (std::filesystem::exists(base + suffix, ignored)) return true;
  }
  return false;
}

}  // namespace

std::string SetAsideBrokenStore(const std::string& path) {
  std::string target = path + ".corrupt-" + std::to_string(std::time(nullptr));
  // A second call within the same second gets "-2" at the end; a leftover companion alone is
  // enough to make a name taken.
  for (int n = 2; AnyExists(target); ++n) {
    target = path + ".corrupt-" + std::to_string(std::time(nullptr)) + "-" + std::to_string(n);
  }
  for (const char* suffix : kCompanions) {
    std::error_code error;
    std::string from = path + suffix;
    if (!std::filesystem::exists(from, error)) continue;
    std::filesystem::rename(from, target + suffix, error);
    if (error) {
      throw std::runtime_error("prefs: cannot move broken store " + from + " to " + target +
                               suffix + ": " + error.message());
    }
  }
  return target;
}

}  // namespace eng
