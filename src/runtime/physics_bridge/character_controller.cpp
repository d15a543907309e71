// The walking character: an upright capsule of the physics world whose foot
// point is its object's position.
#include <stdexcept>

#include "platform/app.h"
#include "platform/physics.h"
#include "runtime/physics_bridge/bridge_state.h"

namespace eng {

void CharacterController::OnEnable() {
  bridge::State* s = bridge::Current();
  // An id other than 0 means the character already exists, so a repeated enable adds no second
  // one.
  if (!s || characterId != 0) return;
  // Triggers and hits name a collider; a character without one gets a
  // capsule that stands for it.
  if (!gameObject()->GetComponent<Collider>()) {
    auto* cap = gameObject()->AddComponent<CapsuleCollider>();
    cap->radius = radius;
    cap->height = height;
  }
  // Taken before the character is made, so a refused one still uses up an id. Ids only need to
  // grow, which keeps new entries at the end of the sorted array.
  uint64_t user = s->nextUser++;
  Vec3 foot = transform().position();
  try {
    characterId = s->physics->AddCharacter(radius, height, foot, gameObject()->layer(), user);
  } catch (const std::invalid_argument& e) {
    app::LogWarning(gameObject()->Path() +
                    ": CharacterController left out of physics: " + e.what());
    characterId = 0;
    return;
  }
  s->physics->SetCharacterGravity(characterId, gravity);
  s->physics->SetCharacterMove(characterId, move_);
  // The foot is noted as already known, so the next step does not take it for a move by the game.
  s->characters[user] = bridge::CharacterEntry{this, &transform(), characterId, foot};
  s->userOfBody[characterId] = user;
}

void CharacterController::OnDisable() {
  if (characterId == 0) return;
  if (bridge::State* s = bridge::Current()) {
    if (auto it = s->userOfBody.find(characterId); it != s->userOfBody.end()) {
      // The user id is read from the map entry, so this must come before that entry is erased.
      s->characters.erase(it->second);
      s->userOfBody.erase(it);
    }
    s->physics->Remove(characterId);
  }
  // Cleared even when no physics is installed, so a later enable can register afresh.
  characterId = 0;
  justLanded_ = false;
}

void CharacterController::SetMoveVelocity(Vec3 horizontal) {
  // Only stored here: the physics world gets it at the next FixedUpdate or enable.
  move_ = Vec3(horizontal.x, 0, horizontal.z);
}

void CharacterController::FixedUpdate() {
  bridge::State* s = bridge::Current();
  if (!s || characterId == 0) return;
  // One call hands over the wish to move and brings back the landing; with no answer the old
  // landing values stay.
  if (auto landing = s->physics->ControlCharacter(characterId, move_, gravity)) {
    justLanded_ = landing->justLanded;
    landingSpeed_ = landing->lastLandingSpeed;
  }
}

void CharacterController::Jump(float speed) {
  if (bridge::State* s = bridge::Current(); s && characterId) s->physics->Jump(characterId, speed);
}

bool CharacterController::isGrounded() const {
  bridge::State* s = bridge::Current();
  return s && characterId && s->physics->OnGround(characterId);
}

void CharacterController::Teleport(Vec3 foot) {
  transform().SetPosition(foot);
  bridge::State* s = bridge::Current();
  if (!s || !characterId) return;
  s->physics->TeleportCharacter(characterId, foot);
  // Noting the foot keeps the next step from teleporting the character a second time.
  if (auto it = s->userOfBody.find(characterId); it != s->userOfBody.end())
    s->characters[it->second].lastFoot = foot;
}

void CharacterController::Describe(TypeBuilder<CharacterController>& t) {
  t.Field("radius", &CharacterController::radius)
      .Field("height", &CharacterController::height)
      .Field("gravity", &CharacterController::gravity);
}
SF_COMPONENT(CharacterController);

}  // namespace eng
