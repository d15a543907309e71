/*
 * Puts synthetic events into SDL's queue and checks what PumpEvents makes of them in an
 * InputFrameEvents. A hidden offscreen window gives the size that positions are measured in. The
 * same InputFrameEvents is reused from pump to pump, so each pump stands for one frame and a test
 * can see what carries over and what is cleared.
 */
#include "runtime/desktop/desktop_events.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "offscreen_window.h"

namespace eng::desktop {
namespace {

class EventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = OpenOffscreenWindow(400, 300);
    // Skipping in SetUp also keeps the test body from running, so the tests can use window_
    // unchecked.
    if (!window_->Ok()) GTEST_SKIP() << "no window here: " << window_->Error();
    PumpEvents(*window_, in_);  // drop the window's own start-up events
  }

  void PushButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
  }
  // dx and dy are sent as given, not worked out from the last position, so a test must keep them
  // consistent itself.
  void PushMotion(int x, int y, int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x, e.motion.y = y, e.motion.xrel = dx, e.motion.yrel = dy;
    SDL_PushEvent(&e);
  }
  void PushKey(SDL_Keycode key, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    SDL_PushEvent(&e);
  }

  std::unique_ptr<DesktopWindow> window_;
  InputFrameEvents in_;
};

TEST_F(EventsTest, LeftButtonDragIsOneMousePointer) {
  PushMotion(10, 10, 1, 1);  // hovering: no pointer yet
  PushButton(true, 20, 30);
  PushMotion(25, 32, 5, 2);
  PushButton(true, 25, 32, SDL_BUTTON_RIGHT);  // not a finger
  PushButton(false, 26, 33);
  PumpEvents(*window_, in_);
  // Left press, drag and left release make three; the hover and the right button add none.
  ASSERT_EQ(in_.pointers.size(), 3u);
  EXPECT_EQ(in_.pointers[0].phase, PointerEvent::Down);
  EXPECT_EQ(in_.pointers[0].id, kMouseId);
  EXPECT_FLOAT_EQ(in_.pointers[0].x, 20);
  EXPECT_FLOAT_EQ(in_.pointers[0].y, 30);
  EXPECT_EQ(in_.pointers[1].phase, PointerEvent::Move);
  EXPECT_FLOAT_EQ(in_.pointers[1].dx, 5);
  EXPECT_EQ(in_.pointers[2].phase, PointerEvent::Up);
  // Relative motion is summed even while hovering: 1 + 5 across and 1 + 2 down.
  EXPECT_FLOAT_EQ(in_.mouseDX, 6);
  EXPECT_FLOAT_EQ(in_.mouseDY, 3);
  EXPECT_EQ(in_.width, 400);
  EXPECT_EQ(in_.height, 300);
}

TEST_F(EventsTest, FingersUseTheirOwnIdsInPixels) {
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.fingerId = 7;
  e.tfinger.x = 0.5f;
  e.tfinger.y = 0.25f;
  SDL_PushEvent(&e);
  PumpEvents(*window_, in_);
  ASSERT_EQ(in_.pointers.size(), 1u);
  EXPECT_EQ(in_.pointers[0].id, 7);
  // Touch positions are fractions of the window: 0.5 * 400 = 200 and 0.25 * 300 = 75.
  EXPECT_FLOAT_EQ(in_.pointers[0].x, 200);
  EXPECT_FLOAT_EQ(in_.pointers[0].y, 75);
}

TEST_F(EventsTest, KeysAreLowercaseNamesWithoutRepeats) {
  PushKey(SDLK_SPACE, true);
  PushKey(SDLK_SPACE, true, true);
  PushKey(SDLK_w, true);
  PushKey(SDLK_F11, true);
  PushKey(SDLK_LEFT, false);
  PushKey(SDLK_ESCAPE, true);
  PumpEvents(*window_, in_);
  const std::vector<std::pair<std::string, bool>> expected = {
      {"space", true}, {"w", true}, {"f11", true}, {"left", false}, {"escape", true}};
  // Five entries from six pushes: the repeated space is dropped, while key releases and the order
  // of arrival are kept.
  EXPECT_EQ(in_.keys, expected);
}

TEST_F(EventsTest, QuitAndFocusLossCancelAHeldMouse) {
  PushButton(true, 5, 5);
  // Pumped on its own so that the button is already held from an earlier frame when the focus
  // goes.
  PumpEvents(*window_, in_);
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&focus);
  PushButton(false, 5, 5);  // the release arrives after the cancel: not reported
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  PumpEvents(*window_, in_);
  EXPECT_TRUE(in_.focusLost);
  EXPECT_TRUE(in_.quit);
  // The one pointer is the cancel; the press was reported by the previous pump.
  ASSERT_EQ(in_.pointers.size(), 1u);
  EXPECT_EQ(in_.pointers[0].phase, PointerEvent::Cancel);
  // Everything is cleared for the next frame.
  PumpEvents(*window_, in_);
  EXPECT_FALSE(in_.quit);
  EXPECT_TRUE(in_.pointers.empty());
}

}  // namespace
// Whatever the window manager reports of the player turning away counts as
// a loss of focus, which pauses the game.
TEST_F(EventsTest, MinimisingOrHidingIsAFocusLoss) {
  for (Uint8 event :
       {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_FOCUS_LOST}) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
    PumpEvents(*window_, in_);
    EXPECT_TRUE(in_.focusLost) << int(event);
  }
  // A window event that is no loss of focus: the flag set by the last pass of the loop must not
  // survive this pump.
  SDL_Event shown{};
  shown.type = SDL_WINDOWEVENT;
  shown.window.event = SDL_WINDOWEVENT_MOVED;
  SDL_PushEvent(&shown);
  PumpEvents(*window_, in_);
  EXPECT_FALSE(in_.focusLost);
}

}  // namespace eng::desktop
