// The game's window on a desktop: an SDL window with an OpenGL ES 3.0
// context, the same API level the phones have, so what renders here renders
// there.
#pragma once

#include <string>

struct SDL_Window;

namespace eng::desktop {

struct WindowOptions {
  std::string title = "Strike Force";
  int width = 1280, height = 800;  // in screen coordinates (points)
  bool vsync = true;
  bool fullscreen = false;
  bool hidden = false;  // tests and benchmarks never need to show a window
};

class DesktopWindow {
 public:
  // Opens the window; `Ok()` tells whether it worked and `Error()` why not.
  // Honours SDL_VIDEODRIVER, so it also runs on the offscreen driver.
  explicit DesktopWindow(const WindowOptions& options = {});
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  bool Ok() const { return context_ != nullptr; }
  const std::string& Error() const { return error_; }

  // Drawable size in pixels (larger than the window size on high-DPI screens).
  int PixelWidth() const;
  int PixelHeight() const;
  // Pixels per screen coordinate, for turning mouse positions into pixels.
  float PixelScaleX() const;
  float PixelScaleY() const;

  void SwapWindow();
  void SetVsync(bool on);
  void ToggleFullscreen();
  bool Fullscreen() const { return fullscreen_; }
  // Relative mouse mode: the cursor hides and motion arrives as deltas.
  void SetPointerCaptured(bool captured);
  bool PointerCaptured() const { return captured_; }

  SDL_Window* Sdl() const { return window_; }

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::string error_;
  bool fullscreen_ = false;
  bool captured_ = false;
};

}  // namespace eng::desktop
