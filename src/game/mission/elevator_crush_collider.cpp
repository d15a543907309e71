/*
 * Two trigger reactions: one kills the player who enters and then latches, the other switches on a
 * linked volume and does not switch it off again.
 */
#include "game/mission/elevator_crush_collider.h"

#include "platform/shooter.h"

namespace game {

void ElevatorCrushCollider::OnTriggerEnter(eng::Collider* other) {
  if (!other || fxPlayed) return;
  eng::GameObject* o = other->gameObject();
  auto* player = o->GetComponent<shooter::ShooterPlayer>();
  if (!o->CompareTag("Player") || !player) return;
  // One more than full health: a maximum of 100 gives 101, above whatever he has left.
  player->ApplyDamage(player->maximumHitPoints + 1);
  // The crush is heard whatever the sound-effect setting says.
  if (squishSnd) eng::audio::PlayClipAtPoint(squishSnd, o->transform().position(), 0.75f);
  // Set only once a player was caught, so other things entering first do not use it up.
  fxPlayed = true;
}

void ElevatorCrushCollider::Describe(eng::TypeBuilder<ElevatorCrushCollider>& t) {
  t.Field("squishSnd", &ElevatorCrushCollider::squishSnd)
      .Field("fxPlayed", &ElevatorCrushCollider::fxPlayed);
}
SF_COMPONENT(ElevatorCrushCollider);

void EdgeClimbTriggerActivate::OnTriggerEnter(eng::Collider*) {
  if (!triggerToActivate) return;
  triggerToActivate->SetEnabled(true);
}

void EdgeClimbTriggerActivate::Describe(eng::TypeBuilder<EdgeClimbTriggerActivate>& t) {
  t.Field("triggerToActivate", &EdgeClimbTriggerActivate::triggerToActivate);
}
SF_COMPONENT(EdgeClimbTriggerActivate);

}  // namespace game
