#include "platform/math.h"

#include <algorithm>
#include <cmath>

namespace eng {

Quat EulerToQuat(Vec3 d) {
  // An axis without a turn is the identity and is left out of the product:
  // most angles set in a frame (a soldier's limbs, a heading) turn about one.
  // The turns are written out (not as angle-axis products) so that the
  // other components are +0, as the full product gives.
  auto half = [](float degrees) { return glm::radians(degrees) * 0.5f; };
  Quat q(1, 0, 0, 0);
  if (d.y != 0) q = Quat(std::cos(half(d.y)), 0, std::sin(half(d.y)), 0);
  if (d.x != 0) q = q * Quat(std::cos(half(d.x)), std::sin(half(d.x)), 0, 0);
  if (d.z != 0) q = q * Quat(std::cos(half(d.z)), 0, 0, std::sin(half(d.z)));
  return glm::normalize(q);
}

Vec3 QuatToEuler(Quat q) {
  q = glm::normalize(q);
  // Inverse of yaw * pitch * roll (rotation order y, x, z).
  float sinPitch = 2.f * (q.w * q.x - q.y * q.z);
  sinPitch = std::clamp(sinPitch, -1.f, 1.f);
  float pitch = std::asin(sinPitch);
  float yaw, roll;
  if (std::abs(sinPitch) < 0.9999f) {
    yaw = std::atan2(2.f * (q.w * q.y + q.x * q.z), 1.f - 2.f * (q.x * q.x + q.y * q.y));
    roll = std::atan2(2.f * (q.w * q.z + q.x * q.y), 1.f - 2.f * (q.x * q.x + q.z * q.z));
  } else {
    yaw = std::atan2(-2.f * (q.x * q.z - q.w * q.y), 1.f - 2.f * (q.y * q.y + q.z * q.z));
    roll = 0;
  }
  auto wrap = [](float rad) {
    float deg = glm::degrees(rad);
    deg = std::fmod(deg, 360.f);
    if (deg < 0) deg += 360.f;
    if (deg >= 359.9995f) deg = 0;
    return deg;
  };
  return {wrap(pitch), wrap(yaw), wrap(roll)};
}

float Clamp(float v, float lo, float hi) {
  return std::max(lo, std::min(hi, v));
}
float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp(t, 0, 1);
}

float SmoothStep(float from, float to, float t) {
  t = Clamp(t, 0, 1);
  t = -2.f * t * t * t + 3.f * t * t;
  return to * t + from * (1.f - t);
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
  Vec3 d = target - current;
  float len = glm::length(d);
  if (len <= maxDelta || len == 0) return target;
  return current + d / len * maxDelta;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.f / smoothTime;
  float x = omega * dt;
  float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // No overshoot past the target.
  if ((target - current > 0.f) == (out > target)) {
    out = target;
    velocity = dt > 0 ? (out - target) / dt : 0;
  }
  return out;
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt) {
  return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, dt),
          SmoothDamp(current.y, target.y, velocity.y, smoothTime, dt),
          SmoothDamp(current.z, target.z, velocity.z, smoothTime, dt)};
}

Quat Slerp(Quat a, Quat b, float t) {
  return glm::slerp(a, b, Clamp(t, 0, 1));
}

float DeltaAngle(float current, float target) {
  float d = std::fmod(target - current, 360.f);
  if (d > 180.f) d -= 360.f;
  if (d < -180.f) d += 360.f;
  return d;
}

}  // namespace eng
