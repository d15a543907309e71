/*
 * Checks the obstacles in a fixed order and returns the first that holds, so the broadest cause is
 * the one named.
 */
#include "runtime/prefs/access_reason.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace eng {

std::string AccessReason(const std::string& path, const std::string& fallback) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::path folder = fs::path(path).parent_path();
  // A bare file name has no parent part, so the working directory is checked instead.
  if (folder.empty()) folder = ".";
  if (fs::exists(path, error) && !fs::is_regular_file(path, error))
    return "a folder is in the save file's place";
  if (!fs::is_directory(folder, error)) return "the save folder cannot be made";
  struct statvfs disk {};
  // Tested before the access calls, which also fail on a read-only mount and would blame the file.
  if (statvfs(folder.c_str(), &disk) == 0 && (disk.f_flag & ST_RDONLY))
    return "the disk is read-only";
  if (fs::exists(path, error) && access(path.c_str(), W_OK) != 0)
    return "the save file is read-only";
  if (access(folder.c_str(), W_OK) != 0) return "the save folder is read-only";
  return fallback;
}

}  // namespace eng
