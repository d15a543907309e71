#include "runtime/desktop/occluders.h"

#include <cmath>

namespace eng::desktop {

Bounds WorldBounds(const glm::mat4& model) {
  const glm::vec3 centre(model[3]);
  glm::vec3 half(0);
  for (int i = 0; i < 3; ++i) half += 0.5f * glm::abs(glm::vec3(model[i]));
  return {centre - half, centre + half};
}

namespace {

// The face of `occluder` across axis `k` that the eye sees, at `plane`: the
// cone from the eye through that rectangle, beyond its plane, is convex, so a
// box lies in it when its eight corners do.
bool BehindFace(const Bounds& occluder, const Bounds& box, glm::vec3 eye, int k, float plane) {
  const int a = (k + 1) % 3, b = (k + 2) % 3;
  const float side = plane - eye[k];  // sign: which way the eye looks through the face
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 p((corner & 1) ? box.max.x : box.min.x, (corner & 2) ? box.max.y : box.min.y,
                      (corner & 4) ? box.max.z : box.min.z);
    const float along = p[k] - eye[k];
    // Strictly beyond the face's plane, as seen from the eye.
    if (!(side > 0 ? along > side : along < side)) return false;
    const float t = side / along;
    const float qa = eye[a] + t * (p[a] - eye[a]);
    const float qb = eye[b] + t * (p[b] - eye[b]);
    if (!(qa >= occluder.min[a] && qa <= occluder.max[a] && qb >= occluder.min[b] &&
          qb <= occluder.max[b]))
      return false;
  }
  return true;
}

}  // namespace

bool HiddenBehind(const Bounds& occluder, const Bounds& box, glm::vec3 eye, float clearance) {
  for (int k = 0; k < 3; ++k) {
    if (eye[k] < occluder.min[k] - clearance && BehindFace(occluder, box, eye, k, occluder.min[k]))
      return true;
    if (eye[k] > occluder.max[k] + clearance && BehindFace(occluder, box, eye, k, occluder.max[k]))
      return true;
  }
  return false;
}

}  // namespace eng::desktop
