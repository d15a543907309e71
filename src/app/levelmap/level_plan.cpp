/*
 * Flattens the scene's object trees into one plan seen from above. PlanOf walks each root depth
 * first, and Walk files every object into the lists of the shared LevelPlan by its components or
 * its parent's name. Boxes and start markers are sorted once the walk is over; packs, pickups and
 * positions stay in walk order.
 */
#include "app/levelmap/level_plan.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/shooter.h"

namespace levelmap {

namespace {

eng::Vec2 Ground(eng::Vec3 p) {
  return {p.x, p.z};
}

bool ActiveChain(const eng::GameObject* o) {
  for (; o; o = o->parent())
    if (!o->activeSelf()) return false;
  return true;
}

bool InsideNamed(const eng::GameObject* o, const std::string& prefix) {
  for (; o; o = o->parent())
    if (o->name().rfind(prefix, 0) == 0) return true;
  return false;
}

// "Start12" is marker 12: the number the game's level list uses.
int NumberIn(const std::string& name) {
  // For "Start12" i stops at 5 and "12" is converted. A name without digits at its end gives 0.
  size_t i = name.size();
  while (i > 0 && std::isdigit(static_cast<unsigned char>(name[i - 1]))) --i;
  return i < name.size() ? std::stoi(name.substr(i)) : 0;
}

void Solid(LevelPlan& plan, const eng::GameObject& o) {
  auto* mesh = o.GetComponent<eng::MeshRenderer>();
  auto* box = o.GetComponent<eng::BoxCollider>();
  // Triggers, hidden meshes and shapes other than "box" stay out of the plan.
  if (!mesh || !box || box->isTrigger || mesh->mesh != "box" || !mesh->visible) return;
  const eng::Transform& t = o.transform();
  Footprint f;
  const float sx = mesh->size.x / 2, sz = mesh->size.z / 2;
  const eng::Vec2 signs[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  // The signs go round the rectangle, so the corners form an outline in order; the transform keeps
  // a turned box turned.
  for (int i = 0; i < 4; ++i)
    f.corners[i] =
        Ground(t.TransformPoint(mesh->offset + eng::Vec3(signs[i].x * sx, 0, signs[i].y * sz)));
  f.top = t.TransformPoint(mesh->offset + eng::Vec3(0, mesh->size.y / 2, 0)).y;
  f.color = mesh->color;
  plan.boxes.push_back(f);
}

void Walk(LevelPlan& plan, const eng::GameObject& o) {
  // Only boxes depend on being active: markers, enemies and pickups are recorded even on inactive
  // objects.
  if (ActiveChain(&o)) Solid(plan, o);
  const eng::GameObject* parent = o.parent();
  if (parent && parent->name() == "StartPoints") {
    const eng::Transform& t = o.transform();
    eng::Vec2 facing = Ground(t.forward());
    // A marker facing straight up or down has no ground direction, and normalizing a zero vector
    // would divide by zero.
    if (glm::length(facing) > 1e-4f) facing = glm::normalize(facing);
    plan.starts.push_back({Ground(t.position()), facing, NumberIn(o.name())});
  }
  if (parent && parent->name() == "Positions")
    plan.positions.push_back(Ground(o.transform().position()));
  if (o.GetComponent<shooter::ShooterPickup>())
    plan.pickups.push_back(Ground(o.transform().position()));
  if (o.GetComponent<shooter::ShooterEnemy>()) {
    const eng::GameObject* pack = &o;
    while (pack->parent()) pack = pack->parent();
    // Enemies under an "EnemyPack..." object are grouped by the name of their root; the others
    // share one group.
    std::string name = InsideNamed(&o, "EnemyPack") ? pack->name() : "Enemies";
    auto it = std::find_if(plan.packs.begin(), plan.packs.end(),
                           [&](const EnemyPack& p) { return p.name == name; });
    if (it == plan.packs.end()) it = plan.packs.insert(plan.packs.end(), {name, {}});
    it->members.push_back(Ground(o.transform().position()));
  }
  for (const eng::GameObject* child : o.children()) Walk(plan, *child);
}

}  // namespace

LevelPlan PlanOf(const std::vector<eng::GameObject*>& roots) {
  LevelPlan plan;
  for (const eng::GameObject* root : roots) Walk(plan, *root);
  // Stable, so boxes of equal height keep their walk order.
  std::stable_sort(plan.boxes.begin(), plan.boxes.end(),
                   [](const Footprint& a, const Footprint& b) { return a.top < b.top; });
  std::sort(plan.starts.begin(), plan.starts.end(),
            [](const StartMarker& a, const StartMarker& b) { return a.number < b.number; });
  return plan;
}

}  // namespace levelmap
