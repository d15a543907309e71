// Vector maths the game uses: GLM types under short names, plus the screen
// rectangle. World space: y up, z forward, x right; angles in degrees.
#pragma once

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// A rectangle in screen or canvas units, origin top-left, y down.
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  bool operator==(const Rect&) const = default;
};

// Quaternion from Euler angles in degrees: yaw about y, then pitch about x,
// then roll about z, the order a first-person view needs.
Quat EulerToQuat(Vec3 degrees);
// Euler angles in degrees, each in [0, 360).
Vec3 QuatToEuler(Quat q);

float SmoothStep(float from, float to, float t);
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta);
// Critically damped spring towards target; `velocity` is the caller's state.
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
Quat Slerp(Quat a, Quat b, float t);
float Clamp(float v, float lo, float hi);
float Lerp(float a, float b, float t);
float DeltaAngle(float current, float target);

}  // namespace eng
