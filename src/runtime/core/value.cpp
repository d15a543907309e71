/*
 * Renders a Value as readable text by branching at compile time on the type it holds, with lists
 * recursing through the same function. Pictures and sounds print by name, and an empty handle
 * gives a placeholder.
 */
#include "platform/value.h"

#include <sstream>

#include "platform/component.h"
#include "platform/object.h"
#include "runtime/assets/assets.h"

namespace eng {

namespace {
// Lives at namespace scope because the name() methods return a reference, which a local string
// would leave dangling.
const std::string kNone = "(none)";
}

const std::string& Picture::name() const { return desc ? desc->name : kNone; }
const std::string& Sound::name() const { return desc ? desc->name : kNone; }

std::string ToString(const Value& value) {
  std::ostringstream os;
  std::visit(
      [&](const auto& x) {
        using T = std::decay_t<decltype(x)>;
        // There is no final else, so a type without a branch here prints as empty text. Strings
        // gain quotes, which keeps "3" distinct from the number 3, but quotes inside them are not
        // escaped.
        if constexpr (std::is_same_v<T, std::monostate>) os << "(none)";
        else if constexpr (std::is_same_v<T, bool>) os << (x ? "true" : "false");
        else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, float>) os << x;
        else if constexpr (std::is_same_v<T, std::string>) os << '"' << x << '"';
        else if constexpr (std::is_same_v<T, Vec2>) os << "(" << x.x << ", " << x.y << ")";
        else if constexpr (std::is_same_v<T, Vec3>)
          os << "(" << x.x << ", " << x.y << ", " << x.z << ")";
        else if constexpr (std::is_same_v<T, Rgba>)
          os << "rgba(" << x.r << ", " << x.g << ", " << x.b << ", " << x.a << ")";
        else if constexpr (std::is_same_v<T, Picture> || std::is_same_v<T, Sound>)
          os << x.name();
        else if constexpr (std::is_same_v<T, GameObject*>) os << (x ? x->Path() : "(none)");
        else if constexpr (std::is_same_v<T, Component*>)
          os << (x ? x->gameObject()->Path() + ":" + x->type().name : "(none)");
        else if constexpr (std::is_same_v<T, ValueList>) {
          os << "[";
          // The separator precedes every element but the first: 1, true and "a" give [1, true,
          // "a"], and an empty list gives [].
          for (size_t i = 0; i < x.size(); ++i) os << (i ? ", " : "") << ToString(x[i]);
          os << "]";
        }
      },
      value.v);
  return os.str();
}

}  // namespace eng
