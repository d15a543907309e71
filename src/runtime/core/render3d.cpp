#include "runtime/core/render3d.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render.h"

namespace eng {

namespace {
// The cameras that are live (enabled on an active object in the world), in
// no particular order. A scene has a handful, and the main camera is asked
// for many times a frame: looking among them costs the same whatever the
// size of the scene, where a walk of the scene met every object before it.
std::vector<Camera*>& LiveCameras() {
  static std::vector<Camera*> live;
  return live;
}

size_t ComponentIndex(const GameObject& o, const Component* c) {
  const auto& list = o.components();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == c) return i;
  return list.size();
}
}  // namespace

void Camera::OnEnable() {
  LiveCameras().push_back(this);
}

void Camera::OnDisable() {
  auto& live = LiveCameras();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

// A world torn down at the end of a run sends no OnDisable.
Camera::~Camera() {
  OnDisable();
}

Camera* Camera::Main() {
  // A camera is in the list exactly while it is live; whether it is the
  // main one also depends on its object's tag, activity and a removal
  // pending, which are read here and never kept (an object switched off
  // tells its components one by one, so its flag can be ahead of theirs). Of several, the first in
  // scene order wins, and on one object the first in its list of components, as a walk of the scene
  // would find it.
  World& world = World::Current();
  Camera* main = nullptr;
  for (Camera* c : LiveCameras()) {
    const GameObject* o = c->gameObject();
    if (o->world() != &world || !o->activeInHierarchy() || o->pendingDestroy() ||
        !o->CompareTag("MainCamera"))
      continue;
    if (!main) {
      main = c;
    } else if (o == main->gameObject()) {
      if (ComponentIndex(*o, c) < ComponentIndex(*o, main)) main = c;
    } else if (world.InSceneOrder(o, main->gameObject())) {
      main = c;
    }
  }
  return main;
}

Mat4 Camera::ViewMatrix() const {
  Mat4 world =
      glm::translate(Mat4(1.f), transform().position()) * glm::mat4_cast(transform().rotation());
  // The world looks down +z; the renderer's clip space looks down -z.
  return glm::scale(Mat4(1.f), Vec3(1, 1, -1)) * glm::inverse(world);
}

Ray Camera::ScreenPointToRay(Vec2 p) const {
  World& w = World::Current();
  float W = float(w.screenWidth()) * viewportSize.x, H = float(w.screenHeight()) * viewportSize.y;
  float x0 = float(w.screenWidth()) * viewportPos.x;
  float yTop = float(w.screenHeight()) * viewportPos.y;
  float y0 = float(w.screenHeight()) - yTop - H;  // bottom of the viewport, y up
  float nx = ((p.x - x0) / W) * 2.f - 1.f;
  float ny = ((p.y - y0) / H) * 2.f - 1.f;
  float t = std::tan(glm::radians(fieldOfView) * 0.5f);
  Vec3 local{nx * t * (W / H), ny * t, 1.f};
  return {transform().position(), glm::normalize(transform().rotation() * local)};
}

Vec3 Camera::WorldToScreenPoint(Vec3 p) const {
  World& w = World::Current();
  float W = float(w.screenWidth()) * viewportSize.x, H = float(w.screenHeight()) * viewportSize.y;
  float x0 = float(w.screenWidth()) * viewportPos.x;
  float y0 = float(w.screenHeight()) * (1.f - viewportPos.y) - H;
  Vec3 local = glm::inverse(transform().rotation()) * (p - transform().position());
  if (local.z <= 1e-6f) return {x0 + W * 0.5f, y0 + H * 0.5f, local.z};
  float t = std::tan(glm::radians(fieldOfView) * 0.5f);
  float nx = local.x / (local.z * t * (W / H)), ny = local.y / (local.z * t);
  return {x0 + (nx + 1.f) * 0.5f * W, y0 + (ny + 1.f) * 0.5f * H, local.z};
}

void Camera::Describe(TypeBuilder<Camera>& t) {
  t.Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClip", &Camera::nearClip)
      .Field("farClip", &Camera::farClip)
      .Field("clearColor", &Camera::clearColor)
      .Field("sky", &Camera::sky)
      .Field("skyTop", &Camera::skyTop)
      .Field("skyHorizon", &Camera::skyHorizon)
      .Field("fogColor", &Camera::fogColor)
      .Field("fogStart", &Camera::fogStart)
      .Field("fogEnd", &Camera::fogEnd)
      .Field("viewportPos", &Camera::viewportPos)
      .Field("viewportSize", &Camera::viewportSize)
      .Field("depth", &Camera::depth)
      .Field("cullingMask", &Camera::cullingMask);
}
SF_COMPONENT(Camera);

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) {
  t.Field("mesh", &MeshRenderer::mesh)
      .Field("size", &MeshRenderer::size)
      .Field("offset", &MeshRenderer::offset)
      .Field("color", &MeshRenderer::color)
      .Field("texture", &MeshRenderer::texture)
      .Field("textureScale", &MeshRenderer::textureScale)
      .Field("emissive", &MeshRenderer::emissive)
      .Field("overlay", &MeshRenderer::overlay)
      .Field("visible", &MeshRenderer::visible)
      .Field("castShadows", &MeshRenderer::castShadows);
}
SF_COMPONENT(MeshRenderer);

void Light::Describe(TypeBuilder<Light>& t) {
  t.Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("ambient", &Light::ambient);
}
SF_COMPONENT(Light);

namespace {
MeshKind KindOf(const std::string& m) {
  if (m == "sphere") return MeshKind::Sphere;
  if (m == "capsule") return MeshKind::Capsule;
  if (m == "cylinder") return MeshKind::Cylinder;
  if (m == "plane") return MeshKind::Plane;
  if (m == "quad") return MeshKind::Quad;
  return MeshKind::Box;
}

DrawCamera ToDraw(const Camera& c) {
  DrawCamera d;
  d.enabled = true;
  d.view = c.ViewMatrix();
  d.fovDegrees = c.fieldOfView;
  d.nearClip = c.nearClip;
  d.farClip = c.farClip;
  d.clear = c.clearColor;
  d.sky = c.sky;
  d.skyTop = c.skyTop;
  d.skyHorizon = c.skyHorizon;
  d.fogColor = c.fogColor;
  d.fogStart = c.fogStart;
  d.fogEnd = c.fogEnd;
  d.viewport = {c.viewportPos.x, c.viewportPos.y, c.viewportSize.x, c.viewportSize.y};
  return d;
}

void Draw3D(World& w, RenderFrame& frame) {
  std::vector<Camera*> cams;
  for (Component* c : w.ComponentsOfType(TypeOf<Camera>(), false))
    if (c->isActiveAndEnabled()) cams.push_back(static_cast<Camera*>(c));
  if (cams.empty()) return;
  std::stable_sort(cams.begin(), cams.end(),
                   [](Camera* a, Camera* b) { return a->depth < b->depth; });
  Camera* main = Camera::Main();
  if (!main) main = cams.front();

  for (Component* c : w.ComponentsOfType(TypeOf<Light>(), false)) {
    if (!c->isActiveAndEnabled()) continue;
    auto* l = static_cast<Light*>(c);
    frame.light.direction = l->transform().forward();
    frame.light.color = l->color;
    frame.light.intensity = l->intensity;
    frame.light.ambient = l->ambient;
    break;
  }
  std::vector<MeshRenderer*> meshes;
  for (Component* c : w.ComponentsOfType(TypeOf<MeshRenderer>(), false))
    if (c->isActiveAndEnabled() && static_cast<MeshRenderer*>(c)->visible)
      meshes.push_back(static_cast<MeshRenderer*>(c));
  auto collect = [&](const Camera& cam, std::vector<DrawMesh>& out) {
    for (MeshRenderer* m : meshes) {
      if (!(cam.cullingMask & (1 << m->gameObject()->layer()))) continue;
      DrawMesh d;
      d.mesh = KindOf(m->mesh);
      d.model = m->transform().localToWorld() * glm::translate(Mat4(1.f), m->offset) *
                glm::scale(Mat4(1.f), m->size);
      d.color = m->color;
      d.texture = m->texture;
      d.textureScale = m->textureScale;
      d.emissive = m->emissive;
      d.overlay = m->overlay;
      d.castsShadow = m->castShadows;
      out.push_back(std::move(d));
    }
  };
  frame.camera = ToDraw(*main);
  collect(*main, frame.meshes);
  for (Camera* c : cams) {
    if (c == main) continue;
    frame.extraCameras.push_back(ToDraw(*c));
    frame.extraMeshes.emplace_back();
    collect(*c, frame.extraMeshes.back());
  }
}
}  // namespace

void InstallRender3D(World& world) {
  world.hooks().draw3D = [&world](RenderFrame& f) { Draw3D(world, f); };
}

}  // namespace eng
