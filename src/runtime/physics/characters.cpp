// The characters' controls and read-outs; their movement is in the motor.
#include <cmath>
#include <stdexcept>

#include "runtime/physics/world_impl.h"

namespace eng::phys {

namespace {
// A NaN or infinity in any one component is enough to turn the whole vector down.
bool Finite(glm::vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

// The setters here look the character up first, check the numbers next and write last. An unknown
// id therefore gives false even with a bad value, and a call that throws leaves the character as
// it was.
bool PhysicsWorld::SetCharacterMove(CharacterId id, glm::vec3 horizontalVelocity) {
  detail::Body* b = impl_->FindCharacter(id);
  if (!b) return false;
  if (!Finite(horizontalVelocity))
    throw std::invalid_argument("physics: SetCharacterMove: velocity is not finite");
  // The y component is dropped without complaint, since vertical motion is kept apart in
  // verticalVelocity.
  b->character->move = glm::vec3(horizontalVelocity.x, 0, horizontalVelocity.z);
  return true;
}

// The speed replaces the vertical velocity and is not added to it: a character falling at -3 that
// jumps with 5 leaves at 5, not 2. Nothing here asks whether it stands on the ground, so a caller
// that wants no jumps in the air must check OnGround first.
bool PhysicsWorld::Jump(CharacterId id, float speed) {
  detail::Body* b = impl_->FindCharacter(id);
  if (!b) return false;
  if (!std::isfinite(speed)) throw std::invalid_argument("physics: Jump: speed is not finite");
  b->character->verticalVelocity = speed;
  b->character->onGround = false;
  b->character->ground = 0;
  return true;
}

// The fall ends with the teleport, but the requested horizontal move stays and carries on from the
// new place.
bool PhysicsWorld::TeleportCharacter(CharacterId id, glm::vec3 footPos) {
  detail::Body* b = impl_->FindCharacter(id);
  if (!b) return false;
  if (!Finite(footPos))
    throw std::invalid_argument("physics: TeleportCharacter: position is not finite");
  detail::Character& c = *b->character;
  c.foot = footPos;
  c.verticalVelocity = 0;
  c.onGround = false;
  c.ground = 0;
  // The caller may have picked a spot that overlaps something, so the character is marked just as
  // SetEnabled marks one that comes back.
  c.needsDepenetration = true;
  impl_->PlaceCharacterObject(*b);
  return true;
}

bool PhysicsWorld::SetCharacterGravity(CharacterId id, float downwardAcceleration) {
  detail::Body* b = impl_->FindCharacter(id);
  if (!b) return false;
  if (!std::isfinite(downwardAcceleration))
    throw std::invalid_argument("physics: SetCharacterGravity: gravity is not finite");
  b->character->gravity = downwardAcceleration;
  return true;
}

bool PhysicsWorld::SetCharacterStepHeight(CharacterId id, float height) {
  detail::Body* b = impl_->FindCharacter(id);
  if (!b) return false;
  // Written as a negated comparison so that NaN fails it too; zero is allowed.
  if (!(height >= 0) || !std::isfinite(height))
    throw std::invalid_argument("physics: SetCharacterStepHeight: height must be 0 or more");
  b->character->stepHeight = height;
  return true;
}

// Does the work of SetCharacterMove and SetCharacterGravity with one lookup, and both values are
// checked before either is stored. The landing returned is that of the latest Step, which clears
// justLanded for each character as it begins; a caller that runs two steps between calls can miss
// the flag of the first.
std::optional<PhysicsWorld::Landing> PhysicsWorld::ControlCharacter(CharacterId id,
                                                                    glm::vec3 horizontalVelocity,
                                                                    float downwardAcceleration) {
  detail::Body* b = impl_->FindCharacter(id);
  if (!b) return std::nullopt;
  if (!Finite(horizontalVelocity))
    throw std::invalid_argument("physics: ControlCharacter: velocity is not finite");
  if (!std::isfinite(downwardAcceleration))
    throw std::invalid_argument("physics: ControlCharacter: gravity is not finite");
  detail::Character& c = *b->character;
  c.move = glm::vec3(horizontalVelocity.x, 0, horizontalVelocity.z);
  c.gravity = downwardAcceleration;
  return Landing{c.justLanded, c.lastLandingSpeed};
}

bool PhysicsWorld::OnGround(CharacterId id) const {
  detail::Body* b = impl_->FindCharacter(id);
  return b && b->character->onGround;
}

// An unknown id gives the origin, which a real character may also stand on; GetCharacterState
// tells the two apart.
glm::vec3 PhysicsWorld::CharacterPosition(CharacterId id) const {
  detail::Body* b = impl_->FindCharacter(id);
  return b ? b->character->foot : glm::vec3(0.f);
}

std::optional<CharacterState> PhysicsWorld::GetCharacterState(CharacterId id) const {
  detail::Body* b = impl_->FindCharacter(id);
  if (!b) return std::nullopt;
  const detail::Character& c = *b->character;
  CharacterState s;
  s.footPosition = c.foot;
  s.verticalVelocity = c.verticalVelocity;
  s.onGround = c.onGround;
  s.justLanded = c.justLanded;
  s.lastLandingSpeed = c.lastLandingSpeed;
  // The ground is kept as an id and looked up now, because that body may have been removed since;
  // groundUser is then left at its default.
  if (detail::Body* g = impl_->Find(c.ground)) s.groundUser = g->user;
  return s;
}

}  // namespace eng::phys
