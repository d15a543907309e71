// What a scene shows in 3D: cameras, simple meshes and a directional light.
#pragma once

#include <string>

#include "platform/component.h"

namespace eng {

struct Ray {
  Vec3 origin{0.f};
  Vec3 direction{0.f, 0.f, 1.f};
  Vec3 GetPoint(float d) const { return origin + direction * d; }
};

class Camera : public Component {
 public:
  float fieldOfView = 60;
  float nearClip = 0.1f;
  float farClip = 500;
  Rgba clearColor{0.1f, 0.1f, 0.12f, 1};
  bool sky = true;
  Rgba skyTop{0.35f, 0.55f, 0.85f, 1};
  Rgba skyHorizon{0.8f, 0.85f, 0.9f, 1};
  Rgba fogColor{0.7f, 0.75f, 0.8f, 1};
  float fogStart = 40, fogEnd = 200;
  Vec2 viewportPos{0, 0};  // normalised, origin top-left
  Vec2 viewportSize{1, 1};
  int depth = 0;         // cameras draw in increasing depth
  int cullingMask = -1;  // layers it draws

  // Main camera: the active camera tagged "MainCamera", the first in scene
  // order if there are several.
  static Camera* Main();
  ~Camera() override;
  void OnEnable() override;
  void OnDisable() override;
  Ray ScreenPointToRay(Vec2 touchPixel) const;  // touch coordinates, y up
  // The other way: x, y in touch coordinates (y up), z the distance ahead of
  // the camera along its view axis (not above 0 when behind it).
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Mat4 ViewMatrix() const;
  static void Describe(TypeBuilder<Camera>& t);
};

class MeshRenderer : public Component {
 public:
  std::string mesh = "box";  // box, sphere, capsule, cylinder, plane, quad
  Vec3 size{1.f};            // on top of the transform's scale
  Vec3 offset{0.f};
  Rgba color{0.8f, 0.8f, 0.8f, 1};
  std::string texture;
  float textureScale = 1;
  float emissive = 0;
  bool overlay = false;
  bool visible = true;
  // Off for what only receives shadows: the ground, under everything,
  // would fill the sun's whole shadow map and darken nothing.
  bool castShadows = true;
  static void Describe(TypeBuilder<MeshRenderer>& t);
};

class Light : public Component {
 public:
  Rgba color{1, 0.97f, 0.9f, 1};
  float intensity = 1;
  Rgba ambient{0.35f, 0.35f, 0.4f, 1};
  static void Describe(TypeBuilder<Light>& t);
};

}  // namespace eng
