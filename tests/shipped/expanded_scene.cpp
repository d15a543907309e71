/*
 * Builds one scene through the loader and writes the resulting object tree as text, parents before
 * children, so that two builds can be compared as strings or digests. ExpandedScene drives the
 * work: Object writes one object and recurses into its children, Fields adds the values of each
 * component, and Text and Number settle how a value is spelled. A change of layout here changes
 * the digests too.
 */
#include "expanded_scene.h"

#include <cstdio>
#include <sstream>

#include "platform/component.h"
#include "platform/object.h"
#include "runtime/core/world.h"
#include "runtime/scene/scene_loader.h"

namespace shipped {

namespace {

// Nine significant digits tell every float apart, so a value that moves by
// one step of rounding shows.
std::string Number(float x) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", x);
  return buf;
}

// Floats and the types made of them go through Number to keep their nine digits, and a list calls
// Text on each item, so the floats 1 and 2.5 come out as "[1, 2.5]" and lists may nest.
std::string Text(const eng::Value& value) {
  return std::visit(
      [](const auto& x) -> std::string {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, float>)
          return Number(x);
        else if constexpr (std::is_same_v<T, eng::Vec2>)
          return Number(x.x) + " " + Number(x.y);
        else if constexpr (std::is_same_v<T, eng::Vec3>)
          return Number(x.x) + " " + Number(x.y) + " " + Number(x.z);
        else if constexpr (std::is_same_v<T, eng::Rgba>)
          return Number(x.r) + " " + Number(x.g) + " " + Number(x.b) + " " + Number(x.a);
        else if constexpr (std::is_same_v<T, eng::ValueList>) {
          std::string out = "[";
          for (size_t i = 0; i < x.size(); ++i) out += (i ? ", " : "") + Text(x[i]);
          return out + "]";
        } else
          return eng::ToString(eng::Value(x));
      },
      value.v);
}

// Recurses to the base type first, so inherited fields come before a type's own; a null type ends
// the chain.
void Fields(std::ostringstream& os, const eng::Component& c, const eng::TypeInfo* type) {
  if (!type) return;
  Fields(os, c, type->base);
  for (const eng::FieldInfo& f : type->fields)
    if (!f.shared) os << "    " << f.name << " = " << Text(f.get(&c)) << "\n";
}

void Object(std::ostringstream& os, const eng::GameObject& o) {
  const eng::Transform& t = o.transform();
  eng::Quat q = t.localRotation();
  os << o.Path() << (o.activeSelf() ? "" : " (inactive)") << " tag=" << o.tag()
     << " layer=" << o.layer() << "\n  at " << Text(t.localPosition()) << " turned " << Number(q.w)
     << " " << Number(q.x) << " " << Number(q.y) << " " << Number(q.z) << " scaled "
     << Text(t.localScale()) << "\n";
  for (const auto& c : o.components()) {
    os << "  " << c->type().name << (c->enabled() ? "" : " (disabled)") << "\n";
    Fields(os, *c, &c->type());
  }
  for (const eng::GameObject* child : o.children()) Object(os, *child);
}

}  // namespace

std::string ExpandedScene(eng::World& world, const std::string& sceneDir,
                          const std::string& scene) {
  eng::SceneLoader loader(sceneDir);
  std::vector<eng::GameObject*> roots = loader.Build(world, scene);
  std::ostringstream os;
  for (const eng::GameObject* root : roots) Object(os, *root);
  // Must follow the writing, since Object reads through these same pointers.
  for (eng::GameObject* root : roots) world.DeleteDetached(root);
  return os.str();
}

uint64_t Digest(const std::string& text) {
  uint64_t h = 1469598103934665603ull;
  // Taking bytes as unsigned keeps those above 127 from being sign-extended into the high bits;
  // the product wraps modulo 2^64.
  for (unsigned char ch : text) h = (h ^ ch) * 1099511628211ull;
  return h;
}

}  // namespace shipped
