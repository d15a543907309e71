/*
 * Start stamps the real-time clock and Update measures age against it, while the flight runs on
 * game time, which can stand still.
 */
#include "game/mission/bullet.h"

namespace game {

void Bullet::Start() {
  startTime = float(eng::time::RealtimeSinceStartup());
}

void Bullet::Update() {
  if (eng::time::RealtimeSinceStartup() - startTime >= 2) {
    eng::Destroy(gameObject());
    return;
  }
  transform().Translate({0, 0, 0.8f * eng::time::DeltaTime()}, true);
}

void Bullet::Describe(eng::TypeBuilder<Bullet>& t) {
  t.Field("startTime", &Bullet::startTime);
}
SF_COMPONENT(Bullet);

}  // namespace game
