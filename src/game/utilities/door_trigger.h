#pragma once

#include "platform/engine.h"

namespace game {

// A door that opens on request while the player stands at it: walking into
// the trigger volume on this object shows the interaction prompt (a button
// the player taps, or E on a keyboard); using it slides the door open, or
// shut again. Leaving the volume hides the prompt.
class DoorTrigger : public eng::Component {
 public:
  eng::GameObject* door = nullptr;    // slides along its local up axis
  eng::GameObject* prompt = nullptr;  // shown while the player can use the door
  float openHeight = 2.6f;            // metres the door rises
  float seconds = 0.6f;               // time to open or close
  eng::Sound doorSound;
  bool open = false;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(eng::Collider* other) override;
  void OnTriggerExit(eng::Collider* other) override;
  void Use();
  static void Describe(eng::TypeBuilder<DoorTrigger>& t);

 private:
  eng::Vec3 closedAt_{0.f};
  float amount_ = 0;  // 0 shut .. 1 open
  bool playerInside_ = false;
};

}  // namespace game
