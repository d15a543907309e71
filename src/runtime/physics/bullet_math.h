// Conversions between the game's glm values and Bullet's own.
#pragma once

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace eng::phys::detail {

inline btVector3 ToBt(glm::vec3 v) {
  return btVector3(v.x, v.y, v.z);
}
// The casts also serve a Bullet built with double scalars.
inline glm::vec3 ToGlm(const btVector3& v) {
  return glm::vec3(float(v.x()), float(v.y()), float(v.z()));
}
// Bullet's constructor takes w last.
inline btQuaternion ToBt(glm::quat q) {
  return btQuaternion(q.x, q.y, q.z, q.w);
}
// glm's constructor takes w first; mixing up the two orders would still compile.
inline glm::quat ToGlm(const btQuaternion& q) {
  return glm::quat(float(q.w()), float(q.x()), float(q.y()), float(q.z()));
}
// The rotation need not be of unit length; glm normalises a zero quaternion to the identity.
inline btTransform MakeTransform(glm::vec3 pos, glm::quat rot) {
  return btTransform(ToBt(glm::normalize(rot)), ToBt(pos));
}

}  // namespace eng::phys::detail
