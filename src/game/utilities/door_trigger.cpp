/*
 * Turns trigger events and key presses into one flag, `open`, which Update follows by moving
 * amount_ towards 0 or 1 and placing the door from it.
 */
#include "game/utilities/door_trigger.h"

#include <algorithm>

#include "game/common/scene_objects.h"
#include "game/state/pref_keys.h"

namespace game {

namespace {
bool IsPlayer(eng::Collider* c) {
  return c && c->owner() && c->owner()->CompareTag("Player");
}
}  // namespace

void DoorTrigger::Start() {
  if (door) closedAt_ = door->transform().localPosition();
  amount_ = open ? 1.f : 0.f;
  Hide(prompt);
}

void DoorTrigger::OnTriggerEnter(eng::Collider* other) {
  if (!IsPlayer(other)) return;
  playerInside_ = true;
  Show(prompt);
}

void DoorTrigger::OnTriggerExit(eng::Collider* other) {
  if (!IsPlayer(other)) return;
  playerInside_ = false;
  Hide(prompt);
}

void DoorTrigger::Use() {
  // Use is also registered by name and can be called from outside Update, so the presence check
  // stands here and not only at the key.
  if (!playerInside_) return;
  open = !open;
  if (doorSound && SoundFxOn() && door)
    eng::audio::PlayClipAtPoint(doorSound, door->transform().position(), 0.8f);
}

void DoorTrigger::Update() {
  if (playerInside_ && eng::input::KeyDown("e")) Use();
  if (!door || seconds <= 0) return;
  float target = open ? 1.f : 0.f;
  if (amount_ == target) return;
  // At 0.6 seconds a frame of 0.03 moves amount_ by 0.05, a full slide in about 20 frames.
  // Reversed midway, the door goes back from where it is.
  amount_ = eng::MoveTowards(amount_, target, eng::time::DeltaTime() / seconds);
  float eased = eng::SmoothStep(0, 1, amount_);
  door->transform().SetLocalPosition(closedAt_ + eng::Vec3(0, openHeight * eased, 0));
}

void DoorTrigger::Describe(eng::TypeBuilder<DoorTrigger>& t) {
  t.Field("door", &DoorTrigger::door)
      .Field("prompt", &DoorTrigger::prompt)
      .Field("openHeight", &DoorTrigger::openHeight)
      .Field("seconds", &DoorTrigger::seconds)
      .Field("doorSound", &DoorTrigger::doorSound)
      .Field("open", &DoorTrigger::open)
      .Method("Use", &DoorTrigger::Use);
}
SF_COMPONENT(DoorTrigger);

}  // namespace game
