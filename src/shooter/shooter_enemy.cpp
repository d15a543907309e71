// An enemy's hit points, pain and death, and the dead-body replacement.
#include <algorithm>

#include "platform/minimap.h"
#include "platform/shooter.h"

namespace shooter {

namespace {
std::vector<ShooterEnemy*>& Live() {
  static std::vector<ShooterEnemy*> all;
  return all;
}
}  // namespace

const std::vector<ShooterEnemy*>& ShooterEnemy::All() {
  return Live();
}

void ShooterEnemy::OnEnable() {
  // An enemy that died stays out of the list even if its object is enabled again.
  if (!dead) Live().push_back(this);
}

// A world torn down at the end of a run sends no OnDisable.
ShooterEnemy::~ShooterEnemy() {
  OnDisable();
}

// Reached from Die and the destructor too, so it must cope with an enemy that is no longer listed;
// the erase then removes nothing.
void ShooterEnemy::OnDisable() {
  auto& all = Live();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void ShooterEnemy::OnComponentsChanged() {
  ai_ = GetComponent<ShooterEnemyAI>();
}

void ShooterEnemy::ApplyDamage(float amount) {
  // With no source or hit point given, both default to the enemy's own position. That is height 0
  // above it, so a neckHeight of 0 or more rules out a headshot.
  ApplyDamageAt(amount, transform().position(), transform().position());
}

void ShooterEnemy::ApplyDamage(float amount, eng::Vec3 from) {
  ApplyDamageAt(amount, from, transform().position());
}

void ShooterEnemy::ApplyDamageAt(float amount, eng::Vec3 from, eng::Vec3 point) {
  // Written as !(amount > 0) so that NaN is turned away along with zero and negative amounts.
  if (dead || !(amount > 0)) return;
  // Measured from the enemy's origin: with neckHeight 1.5 and headshotFactor 2, a hit 1.6 up turns
  // 30 into 60.
  if (point.y - transform().position().y > neckHeight) amount *= headshotFactor;
  hitPoints -= amount;
  // Stamped before Die, because the figure times its fall from this moment, as the AI does its
  // dash for cover.
  lastHit_ = eng::time::Time();
  lastHitFrom_ = from;
  if (auto* ai = ai_) ai->Alert();
  if (hitPoints <= 0) {
    Die();
    return;
  }
  PlayUngated(painSnd, transform().position(), 0.8f);
}

void ShooterEnemy::Die() {
  dead = true;
  OnDisable();  // no longer among the living, even before the object goes
  eng::Vec3 pos = transform().position();
  PlayGated(dieSnd, pos);
  if (auto* ai = ai_) ai->SetEnabled(false);
  if (auto* cc = GetComponent<eng::CharacterController>()) cc->SetMoveVelocity(eng::Vec3(0.f));
  if (!deadBody) return;  // stays where it fell and is not counted

  eng::GameObject* body = eng::Instantiate(deadBody);
  body->SetActive(true);
  eng::Destroy(gameObject());
  if (patrolRoute) eng::Destroy(patrolRoute);
  // Set before the hook runs, so a listener already finds the enemy marked as removed.
  removed = true;
  if (const auto& hook = GetHooks().enemyRemoved) hook(*this);
  minimap::RemoveItem(animatedBody ? animatedBody : gameObject(), true);
}

// ApplyDamage has two overloads; the cast picks the one that takes only an amount.
void ShooterEnemy::Describe(eng::TypeBuilder<ShooterEnemy>& t) {
  t.Field("hitPoints", &ShooterEnemy::hitPoints)
      .Field("maxHitPoints", &ShooterEnemy::maxHitPoints)
      .Field("headshotFactor", &ShooterEnemy::headshotFactor)
      .Field("neckHeight", &ShooterEnemy::neckHeight)
      .Field("deadBody", &ShooterEnemy::deadBody)
      .Field("animatedBody", &ShooterEnemy::animatedBody)
      .Field("patrolRoute", &ShooterEnemy::patrolRoute)
      .Field("dieSnd", &ShooterEnemy::dieSnd)
      .Field("painSnd", &ShooterEnemy::painSnd)
      .Field("dead", &ShooterEnemy::dead)
      .Field("removed", &ShooterEnemy::removed)
      .Method("ApplyDamage",
              static_cast<void (ShooterEnemy::*)(float)>(&ShooterEnemy::ApplyDamage));
}
SF_COMPONENT(ShooterEnemy);

}  // namespace shooter
