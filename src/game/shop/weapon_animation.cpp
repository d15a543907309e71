/*
 * Plays one of two animations by name on the Animator of its own object. Both calls look the
 * Animator up themselves while it is still null, so they do not depend on Start, and they do
 * nothing when the object has none.
 */
#include "game/shop/weapon_animation.h"

namespace game {

void WeaponAnimationcontroller::Start() {
  // Replaces a value given through the described anim field.
  anim = GetComponent<eng::Animator>();
}

// The tab menu may call before the panel ever started.
void WeaponAnimationcontroller::loadWeapongAnimation() {
  if (!anim) anim = GetComponent<eng::Animator>();
  if (anim) anim->Play("weaponIncomeAnim");
}

void WeaponAnimationcontroller::stopWeapongAnimation() {
  if (!anim) anim = GetComponent<eng::Animator>();
  if (anim) anim->Play("weaponOutgoingAnim");
}

void WeaponAnimationcontroller::Describe(eng::TypeBuilder<WeaponAnimationcontroller>& t) {
  t.Field("anim", &WeaponAnimationcontroller::anim)
      .Method("loadWeapongAnimation", &WeaponAnimationcontroller::loadWeapongAnimation)
      .Method("stopWeapongAnimation", &WeaponAnimationcontroller::stopWeapongAnimation);
}

SF_COMPONENT(WeaponAnimationcontroller);

}  // namespace game
