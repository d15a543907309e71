// Class-wide values of components that live in other parts of the menu
// scene (the campaign map's page, the weapon box's flag), reached through
// their declared names so that the front end builds without their headers.
#pragma once

#include <string_view>

#include "platform/engine.h"

namespace game {

// Writes a declared class-wide field; logs a warning when the type or the
// field is not part of this build.
void SetClassWide(std::string_view type, std::string_view field, const eng::Value& value);
// Reads a declared class-wide integer; `fallback` when it is not declared.
int ClassWideInt(std::string_view type, std::string_view field, int fallback = 0);

}  // namespace game
