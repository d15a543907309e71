// A dynamically typed value: how scene files, scenario scripts and bound
// button actions talk to component fields and methods.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "platform/color.h"
#include "platform/math.h"

namespace eng {

class GameObject;
class Component;
// Described in the asset catalogue behind the platform; the game only names them.
struct PictureDesc;
struct SoundDesc;

// Scene-set picture and sound handles. Both point into the asset catalogue,
// which lives for the whole run.
struct Picture {
  const PictureDesc* desc = nullptr;
  explicit operator bool() const { return desc != nullptr; }
  bool operator==(const Picture&) const = default;
  const std::string& name() const;
};

struct Sound {
  const SoundDesc* desc = nullptr;
  explicit operator bool() const { return desc != nullptr; }
  bool operator==(const Sound&) const = default;
  const std::string& name() const;
};

struct Value;
using ValueList = std::vector<Value>;

struct Value {
  using Storage = std::variant<std::monostate, bool, int, float, std::string, Vec2, Vec3, Rgba,
                               Picture, Sound, GameObject*, Component*, ValueList>;
  Storage v;

  Value() = default;
  template <class T>
  Value(T x) : v(std::move(x)) {}

  template <class T>
  bool Is() const { return std::holds_alternative<T>(v); }
  template <class T>
  const T& As() const { return std::get<T>(v); }
  bool IsNone() const { return Is<std::monostate>(); }
};

// Human-readable form, used by scenario output and error messages.
std::string ToString(const Value& value);

}  // namespace eng
