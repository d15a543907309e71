/*
 * Copies JSON entries field by field onto picture and sound descriptions, through small readers
 * that check type and range. A Where travels down with each value and grows by key or index, so a
 * failure at any depth names its exact place. Fields an entry does not name keep their value,
 * which lets a caller apply a base first and a variant over it, then run CheckSound on the
 * finished sound. Fields are written as they are read, so an exception can leave the description
 * partly changed.
 */
#include "runtime/assets/asset_json.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "runtime/assets/synth.h"

namespace eng::assetjson {

using nlohmann::json;

// The source is held by pointer, so the file name must outlive every Where made from it. An empty
// path means the value is the root of the file.
void Where::Fail(const std::string& what) const {
  throw std::runtime_error(*source + ": " + (path.empty() ? "(top level)" : path) + ": " + what);
}

namespace {

// The %g format drops trailing zeros, so a limit reads "0.5" and not "0.500000".
std::string Num(double d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", d);
  return buf;
}

std::string Describe(const json& v) {
  std::string s = v.dump();
  // 37 characters and three dots keep a long value within 40 in the message.
  if (s.size() > 40) s = s.substr(0, 37) + "...";
  return s;
}

void RequireObject(const json& v, const Where& w) {
  if (!v.is_object()) w.Fail(std::string("expected an object, found ") + v.type_name());
}

// The range is tested on the double, before narrowing to float, and a value that is not finite is
// refused too.
float Number(const json& v, const Where& w, float lo, float hi) {
  if (!v.is_number()) w.Fail(std::string("expected a number, found ") + v.type_name());
  double d = v.get<double>();
  if (!std::isfinite(d) || d < lo || d > hi)
    w.Fail("value " + Describe(v) + " is outside " + Num(lo) + " .. " + Num(hi));
  return float(d);
}

// A number written as 5.0 is refused, because the JSON library stores it as floating point. The
// range is tested before narrowing, so lo and hi must themselves fit an int.
int Integer(const json& v, const Where& w, long long lo, long long hi) {
  if (!v.is_number_integer())
    w.Fail(std::string("expected a whole number, found ") +
           (v.is_number() ? Describe(v) : v.type_name()));
  long long n = v.get<long long>();
  if (n < lo || n > hi)
    w.Fail("value " + std::to_string(n) + " is outside " + std::to_string(lo) + " .. " +
           std::to_string(hi));
  return int(n);
}

std::string Text(const json& v, const Where& w) {
  if (!v.is_string()) w.Fail(std::string("expected a string, found ") + v.type_name());
  return v.get<std::string>();
}

// Takes both letter cases; -1 marks a character that is no hex digit, which ParseColour tests for.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = char(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

PictureShape::Kind ParseKind(const json& v, const Where& w) {
  std::string s = Text(v, w);
  // The kind is matched in lower case, so "RoundRect" works, while the message below quotes the
  // spelling from the file.
  std::string k = s;
  std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return std::tolower(c); });
  if (k == "rect") return PictureShape::Kind::Rect;
  if (k == "roundrect") return PictureShape::Kind::RoundRect;
  if (k == "circle" || k == "ellipse") return PictureShape::Kind::Circle;
  if (k == "triangle") return PictureShape::Kind::Triangle;
  if (k == "line") return PictureShape::Kind::Line;
  if (k == "polygon") return PictureShape::Kind::Polygon;
  w.Fail("unknown kind \"" + s +
         "\" (expected rect, roundrect, circle, triangle, line or polygon)");
}

// Reads all the fields first and checks the number of points afterwards, because that check needs
// kind, points and radius together, in whatever order the object yields them.
PictureShape ParseShape(const json& v, const Where& w) {
  RequireObject(v, w);
  PictureShape s;
  bool hasKind = false;
  for (auto& [key, value] : v.items()) {
    Where f = w.Key(key);
    if (key == "kind") {
      s.kind = ParseKind(value, f);
      hasKind = true;
    } else if (key == "points") {
      if (!value.is_array()) f.Fail(std::string("expected an array, found ") + value.type_name());
      s.points.clear();
      // The limits let a shape reach four units beyond the unit square on each side.
      for (size_t i = 0; i < value.size(); ++i)
        s.points.push_back(Number(value[i], f.Index(i), -4.f, 5.f));
    } else if (key == "color") {
      s.color = ParseColour(value, f);
    } else if (key == "radius") {
      s.radius = Number(value, f, 0.f, 4.f);
    } else if (key == "thickness") {
      s.thickness = Number(value, f, 0.f, 4.f);
    } else if (key != "comment") {
      f.Fail("unknown field (a shape has kind, points, color, radius, thickness)");
    }
  }
  // Without this a shape lacking its kind would silently become a Rect, the default.
  if (!hasKind) w.Fail("a shape needs a \"kind\"");
  // Missing points leave n at 0, which every kind below refuses.
  const size_t n = s.points.size();
  Where pw = w.Key("points");
  using K = PictureShape::Kind;
  switch (s.kind) {
    case K::Rect:
    case K::RoundRect:
      if (n != 4) pw.Fail("expected 4 numbers (x, y, w, h), found " + std::to_string(n));
      break;
    case K::Circle:
      // Two numbers are a centre, three a centre with radius, four the box of an ellipse.
      if (n < 2 || n > 4)
        pw.Fail("expected x, y, w, h or cx, cy[, r], found " + std::to_string(n) + " numbers");
      // Only the two-number form depends on the radius field, whose default 0 would give a circle
      // of no size.
      if (n == 2 && s.radius <= 0) w.Fail("a circle given by its centre needs a \"radius\"");
      break;
    case K::Triangle:
      if (n != 6) pw.Fail("expected 6 numbers (three points), found " + std::to_string(n));
      break;
    case K::Line:
      // An odd count would leave an x without its y.
      if (n < 4 || n % 2)
        pw.Fail("expected two or more x, y points, found " + std::to_string(n) + " numbers");
      break;
    case K::Polygon:
      if (n < 6 || n % 2)
        pw.Fail("expected three or more x, y points, found " + std::to_string(n) + " numbers");
      break;
  }
  return s;
}

// Builds a new list and returns it only when every shape was good, so a failure here does not
// touch the caller's list.
std::vector<PictureShape> ParseShapes(const json& v, const Where& w) {
  if (!v.is_array()) w.Fail(std::string("expected an array of shapes, found ") + v.type_name());
  std::vector<PictureShape> out;
  for (size_t i = 0; i < v.size(); ++i) out.push_back(ParseShape(v[i], w.Index(i)));
  return out;
}

}  // namespace

// Accepts a name for full transparency, a hex string or an array of components, and gives
// components from 0 to 1. "#ff8000" becomes 1, about 0.502, 0, with alpha 1.
Rgba ParseColour(const json& v, const Where& w) {
  if (v.is_string()) {
    std::string s = v.get<std::string>();
    if (s == "none" || s == "transparent") return {0, 0, 0, 0};
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      float c[4] = {0, 0, 0, 1};
      bool ok = true;
      // Six digits make three pairs and leave alpha at its preset 1; eight digits make four and
      // set it.
      for (size_t k = 0; k < (s.size() - 1) / 2; ++k) {
        int hi = HexDigit(s[1 + k * 2]), lo = HexDigit(s[2 + k * 2]);
        if (hi < 0 || lo < 0)
          ok = false;
        else
          c[k] = float(hi * 16 + lo) / 255.f;
      }
      // A bad digit falls through to the same message as a wrong length.
      if (ok) return {c[0], c[1], c[2], c[3]};
    }
    w.Fail("colour \"" + s + "\" is not #rrggbb, #rrggbbaa or \"none\"");
  }
  if (v.is_array()) {
    if (v.size() != 3 && v.size() != 4)
      w.Fail("a colour array needs 3 or 4 numbers (0..1), found " + std::to_string(v.size()));
    // An array of three numbers keeps this alpha of 1.
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < v.size(); ++i) {
      Where e = w.Index(i);
      if (!v[i].is_number()) e.Fail(std::string("expected a number, found ") + v[i].type_name());
      double d = v[i].get<double>();
      // Catches colours written on the 0 to 255 scale, such as [255, 128, 0], and the message
      // shows the form that takes them.
      if (d < 0 || d > 1)
        e.Fail("colour component " + Describe(v[i]) +
               " is outside 0 .. 1 (write \"#rrggbb\" for 0-255 values)");
      c[i] = float(d);
    }
    return {c[0], c[1], c[2], c[3]};
  }
  // Null, booleans, plain numbers and objects end here. Fail never returns, so no value is needed
  // after it.
  w.Fail(std::string("expected a colour (\"#rrggbb[aa]\" or [r, g, b, a]), found ") +
         v.type_name());
}

// Overwrites only what the entry names. The "base" field is merely checked to be a string.
void ApplyPicture(const json& entry, const Where& w, PictureDesc& p) {
  RequireObject(entry, w);
  // "shapes" replaces the base's list; "addShapes" draws more on top of it,
  // which is how a locked or highlighted variant adds its overlay.
  const json* add = nullptr;
  for (auto& [key, value] : entry.items()) {
    Where f = w.Key(key);
    if (key == "fill")
      p.fill = ParseColour(value, f);
    else if (key == "border")
      p.border = ParseColour(value, f);
    else if (key == "gradientTo")
      p.gradientTo = ParseColour(value, f);
    else if (key == "labelColor")
      p.labelColor = ParseColour(value, f);
    else if (key == "borderWidth")
      p.borderWidth = Number(value, f, 0.f, 0.5f);
    else if (key == "cornerRadius")
      p.cornerRadius = Number(value, f, 0.f, 0.5f);
    else if (key == "labelSize")
      p.labelSize = Number(value, f, 0.f, 4.f);
    else if (key == "width")
      p.width = Integer(value, f, 1, 4096);
    else if (key == "height")
      p.height = Integer(value, f, 1, 4096);
    else if (key == "label")
      p.label = Text(value, f);
    else if (key == "shapes")
      p.shapes = ParseShapes(value, f);
    else if (key == "addShapes")
      add = &value;
    else if (key == "base")
      Text(value, f);
    else if (key != "comment")
      f.Fail(
          "unknown field (a picture has base, fill, gradientTo, border, borderWidth, "
          "cornerRadius, width, height, label, labelColor, labelSize, shapes, addShapes)");
  }
  // Waits until the loop is over so that the added shapes land on top of "shapes" from the same
  // entry, whichever key came first. A base of 2 shapes, with "shapes" of 3 and "addShapes" of 1,
  // ends with 4.
  if (add) {
    auto more = ParseShapes(*add, w.Key("addShapes"));
    p.shapes.insert(p.shapes.end(), more.begin(), more.end());
  }
}

// Works like ApplyPicture, but the params map is merged name by name instead of replaced.
void ApplySound(const json& entry, const Where& w, SoundDesc& s) {
  RequireObject(entry, w);
  for (auto& [key, value] : entry.items()) {
    Where f = w.Key(key);
    if (key == "recipe") {
      s.recipe = Text(value, f);
      // An unknown recipe gives a null list. It is refused here, where the path still points at
      // the entry that named it.
      if (!RecipeParams(s.recipe)) {
        std::string known;
        for (auto& r : RecipeNames()) known += (known.empty() ? "" : ", ") + r;
        f.Fail("unknown recipe \"" + s.recipe + "\" (known: " + known + ")");
      }
    } else if (key == "seconds") {
      s.seconds = Number(value, f, 0.001f, 60.f);
    } else if (key == "frequency") {
      s.frequency = Number(value, f, 1.f, 11000.f);
    } else if (key == "volume") {
      s.volume = Number(value, f, 0.f, 4.f);
    } else if (key == "seed") {
      // The upper limit is the largest 32-bit int, since Integer returns an int; from there the
      // cast to unsigned loses nothing.
      s.seed = uint32_t(Integer(value, f, 0, 2147483647));
    } else if (key == "params") {
      RequireObject(value, f);
      // Params merge over the base's, so a variant changes only what differs.
      for (auto& [name, num] : value.items())
        s.params[name] = Number(num, f.Key(name), -1e6f, 1e6f);
    } else if (key != "base" && key != "comment") {
      f.Fail("unknown field (a sound has base, recipe, seconds, frequency, volume, seed, params)");
    } else if (key == "base") {
      // Only the type is checked and the text is dropped.
      Text(value, f);
    }
  }
}

// Param names can be judged only once the recipe is final: a variant may change the recipe yet
// inherit params from its base that the new recipe does not take.
void CheckSound(const SoundDesc& s, const Where& w) {
  const auto* allowed = RecipeParams(s.recipe);
  if (!allowed) w.Key("recipe").Fail("unknown recipe \"" + s.recipe + "\"");
  for (auto& [name, value] : s.params) {
    if (std::find(allowed->begin(), allowed->end(), name) == allowed->end()) {
      std::string known;
      for (auto& p : *allowed) known += (known.empty() ? "" : ", ") + p;
      w.Key("params").Key(name).Fail("recipe \"" + s.recipe + "\" has no param \"" + name +
                                     "\" (it takes: " + (known.empty() ? "none" : known) + ")");
    }
  }
}

}  // namespace eng::assetjson
