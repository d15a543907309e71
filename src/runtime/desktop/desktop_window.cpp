/*
 * Opens an SDL window with an OpenGL ES 3.0 context and handles its pixel size, buffer swaps,
 * vsync, fullscreen and pointer capture. The constructor stops at the first required step that
 * fails and stores a message, so the window or context pointer may stay null; the size, swap,
 * vsync and fullscreen methods test for that before they touch SDL.
 */
#include "runtime/desktop/desktop_window.h"

#include <SDL2/SDL.h>

#include <cstdio>

namespace eng::desktop {

DesktopWindow::DesktopWindow(const WindowOptions& options) {
  // Touch screens on laptops would otherwise report every finger twice,
  // once as a touch and once as a fake mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // PumpEvents makes its own finger from the left button, so SDL must not add a second one.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error_ = std::string("SDL video could not start: ") + SDL_GetError();
    return;
  }
  // Controllers are a bonus: failing to start them must not stop the game.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);

  // These attributes act on windows and contexts created after them, so they come before
  // SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.width, options.height, flags);
  if (!window_) {
    error_ = std::string("the window could not be created: ") + SDL_GetError();
    return;
  }
  fullscreen_ = options.fullscreen;
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error_ = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
    return;
  }
  SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
  // The swap interval applies to the current context, so this has to follow SDL_GL_MakeCurrent.
  SetVsync(options.vsync);
}

// Also runs after a construction that stopped early, so each pointer is tested; the context goes
// before the window it was made for.
DesktopWindow::~DesktopWindow() {
  if (captured_) SDL_SetRelativeMouseMode(SDL_FALSE);
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int DesktopWindow::PixelWidth() const {
  int w = 0, h = 0;
  if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int DesktopWindow::PixelHeight() const {
  int w = 0, h = 0;
  if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

// A window 1280 points wide with a 2560-pixel drawable gives 2. Without a window, or at zero
// width, the result is 1, which avoids a division by zero.
float DesktopWindow::PixelScaleX() const {
  int w = 0, h = 0;
  if (window_) SDL_GetWindowSize(window_, &w, &h);
  return w > 0 ? float(PixelWidth()) / float(w) : 1.f;
}

float DesktopWindow::PixelScaleY() const {
  int w = 0, h = 0;
  if (window_) SDL_GetWindowSize(window_, &w, &h);
  return h > 0 ? float(PixelHeight()) / float(h) : 1.f;
}

void DesktopWindow::SwapWindow() {
  if (window_) SDL_GL_SwapWindow(window_);
}

void DesktopWindow::SetVsync(bool on) {
  if (!context_) return;
  // Adaptive sync first (tears instead of stalling on a missed frame), then
  // plain vsync.
  if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
  if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0)
    std::fprintf(stderr, "desktop: swap interval not changed: %s\n", SDL_GetError());
}

void DesktopWindow::ToggleFullscreen() {
  if (!window_) return;
  Uint32 mode = fullscreen_ ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
  // The flag flips only on success, so after a refused switch the next call asks for the same mode
  // again.
  if (SDL_SetWindowFullscreen(window_, mode) == 0)
    fullscreen_ = !fullscreen_;
  else
    std::fprintf(stderr, "desktop: fullscreen not changed: %s\n", SDL_GetError());
}

void DesktopWindow::SetPointerCaptured(bool captured) {
  if (captured == captured_) return;
  if (SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE) != 0) {
    // Some drivers (offscreen, remote desktops) have no relative mode; the
    // game still works from absolute motion.
    std::fprintf(stderr, "desktop: pointer capture unavailable: %s\n", SDL_GetError());
  }
  // Records the request even when SDL refused it, so the early return above also keeps a repeated
  // request from calling SDL again.
  captured_ = captured;
}

}  // namespace eng::desktop
