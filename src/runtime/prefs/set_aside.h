// Keeps a broken saved store for inspection instead of deleting it.
#pragma once

#include <string>

namespace eng {

// Renames `path` and its -wal, -shm and -journal companions to
// "<path>.corrupt-<unix time>" (plus a counter if that name is taken), so a
// fresh store can start at `path`. Returns the new name of the main file.
// Throws std::runtime_error naming the file when a rename fails.
std::string SetAsideBrokenStore(const std::string& path);

}  // namespace eng
