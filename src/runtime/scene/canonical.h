// The one way a scene file is written, so that a level reads on a screen and
// a moved crate is a one-line diff:
//   - every scene object (an entry of "objects" or "children") and every
//     template starts a line of its own;
//   - anything else that fits in the line stays on one line: numbers, short
//     lists, small objects such as components;
//   - what does not fit is opened up one level at a time, and a long list of
//     plain values is filled line by line.
// Keys keep the order they were written in.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace eng::scene {

inline constexpr size_t kCanonicalWidth = 160;

std::string CanonicalText(const nlohmann::ordered_json& doc);

}  // namespace eng::scene
