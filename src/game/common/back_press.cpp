/*
 * Keeps the frame number of the last answered back press, so the mark lapses by itself with the
 * next frame.
 */
#include "game/common/back_press.h"

#include "platform/engine.h"

namespace game {

namespace {
long takenFrame = -1;
}  // namespace

void TakeBackPress() {
  takenFrame = eng::time::FrameCount();
}

bool BackPressTaken() {
  return eng::input::BackKeyDown() && takenFrame == eng::time::FrameCount();
}

void ForgetBackPress() {
  takenFrame = -1;
}

}  // namespace game
