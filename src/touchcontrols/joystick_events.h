// The three joystick events and their subscribers.
#pragma once

#include "platform/touch_joystick.h"

namespace touch::events {

enum Kind { kMoveStart, kMove, kMoveEnd };
int Subscribe(Kind kind, JoystickHandler handler);
void Unsubscribe(int id);
void Raise(Kind kind, const JoystickMove& move);

}  // namespace touch::events
