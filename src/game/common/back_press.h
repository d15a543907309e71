// The back key's press goes to one taker: the screen on top goes back one
// step, and neither what lies under it nor what that step shows answers the
// same press.
#pragma once

namespace game {

// Marks the back key's press of this frame as answered.
void TakeBackPress();
// Whether the back key went down this frame and someone answered it.
bool BackPressTaken();
// Drops a mark left by an earlier run of the game in this process (frame
// numbers start again with each new world).
void ForgetBackPress();

}  // namespace game
