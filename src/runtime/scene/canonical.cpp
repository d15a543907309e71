/*
 * Turns a JSON document into text with one fixed layout, indented by two spaces and kept within
 * kCanonicalWidth where its values allow. CanonicalText hands the document to Write, which tries
 * the one-line form from Flat for a non-empty container and otherwise opens it and calls itself on
 * the parts. MustOpen and HoldsObjects rule out the one-line form around scene objects, however
 * short they are.
 */
#include "runtime/scene/canonical.h"

namespace eng::scene {

namespace {

using Json = nlohmann::ordered_json;

bool HoldsObjects(const std::string& key, const Json& value) {
  // An empty list or object has nothing to put on lines of its own, so "children": [] does not
  // force its surroundings open.
  return (key == "objects" || key == "children" || key == "templates") && !value.empty();
}

// A value holding scene objects is never written on one line.
bool MustOpen(const Json& v) {
  if (v.is_object()) {
    for (auto& [k, e] : v.items())
      if (HoldsObjects(k, e) || MustOpen(e)) return true;
  } else if (v.is_array()) {
    for (const auto& e : v)
      if (MustOpen(e)) return true;
  }
  return false;
}

std::string Scalar(const Json& v) {
  return v.dump(-1, ' ', false, Json::error_handler_t::strict);
}

std::string Flat(const Json& v) {
  if (v.is_object()) {
    if (v.empty()) return "{}";
    std::string out = "{";
    bool first = true;
    for (auto& [k, e] : v.items()) {
      out += (first ? "" : ", ") + Scalar(Json(k)) + ": " + Flat(e);
      first = false;
    }
    return out + "}";
  }
  if (v.is_array()) {
    if (v.empty()) return "[]";
    std::string out = "[";
    for (size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + Flat(v[i]);
    return out + "]";
  }
  return Scalar(v);
}

bool AllScalars(const Json& v) {
  for (const auto& e : v)
    if (e.is_structured()) return false;
  return true;
}

// Writes `v` starting at column `col` of a line indented by `indent`; `tail`
// is what follows it on the line (a comma or nothing).
void Write(std::string& out, const Json& v, size_t indent, size_t col, size_t tail,
           bool open = false) {
  if (!v.is_structured() || v.empty()) {
    out += Flat(v);
    return;
  }
  // MustOpen looks at the keys inside `v` and cannot see the key `v` itself is stored under, so
  // the caller reports that through `open`.
  if (!open && !MustOpen(v)) {
    std::string flat = Flat(v);
    // At column 10 with a comma to follow, 149 bytes make 10 + 149 + 1 = 160 and stay; 150 do not.
    if (col + flat.size() + tail <= kCanonicalWidth) {
      out += flat;
      return;
    }
  }
  const std::string inner(indent + 2, ' ');
  if (v.is_array() && AllScalars(v)) {
    out += "[\n" + inner;
    size_t at = inner.size();
    for (size_t i = 0; i < v.size(); ++i) {
      std::string e = Scalar(v[i]) + (i + 1 < v.size() ? "," : "");
      // The extra 1 is the space before the value. The first test lets a value wider than the line
      // stand alone on it, without a blank line before it.
      if (at > inner.size() && at + 1 + e.size() > kCanonicalWidth) {
        out += "\n" + inner;
        at = inner.size();
      } else if (at > inner.size()) {
        out += " ";
        ++at;
      }
      out += e;
      at += e.size();
    }
    out += "\n" + std::string(indent, ' ') + "]";
    return;
  }
  if (v.is_array()) {
    out += "[\n";
    for (size_t i = 0; i < v.size(); ++i) {
      bool last = i + 1 == v.size();
      out += inner;
      Write(out, v[i], indent + 2, inner.size(), last ? 0 : 1);
      out += last ? "\n" : ",\n";
    }
    out += std::string(indent, ' ') + "]";
    return;
  }
  out += "{\n";
  size_t i = 0;
  for (auto& [k, e] : v.items()) {
    bool last = ++i == v.size();
    std::string key = Scalar(Json(k)) + ": ";
    out += inner + key;
    Write(out, e, indent + 2, inner.size() + key.size(), last ? 0 : 1, HoldsObjects(k, e));
    out += last ? "\n" : ",\n";
  }
  out += std::string(indent, ' ') + "}";
}

}  // namespace

std::string CanonicalText(const nlohmann::ordered_json& doc) {
  std::string out;
  Write(out, doc, 0, 0, 0);
  return out + "\n";
}

}  // namespace eng::scene
