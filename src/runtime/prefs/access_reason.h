// Why the saved store cannot be written, in words a player understands.
#pragma once

#include <string>

namespace eng {

// Looks at the file, its folder and the filesystem: "the disk is read-only",
// "the save file is read-only", "the save folder is read-only", "a folder is
// in the save file's place"; `fallback` when none of them holds.
std::string AccessReason(const std::string& path, const std::string& fallback);

}  // namespace eng
