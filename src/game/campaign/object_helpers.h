// Small null-tolerant helpers for the objects a scene hands the menus.
#pragma once

#include "platform/engine.h"

namespace game {

inline void SetShown(eng::GameObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

}  // namespace game
