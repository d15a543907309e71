// Null-tolerant showing and hiding of the objects a scene hands a component:
// a field the scene left empty is simply skipped.
#pragma once

#include "platform/engine.h"

namespace game {

inline void SetShown(eng::GameObject* o, bool shown) {
  if (o) o->SetActive(shown);
}
inline void Show(eng::GameObject* o) {
  SetShown(o, true);
}
inline void Hide(eng::GameObject* o) {
  SetShown(o, false);
}

}  // namespace game
