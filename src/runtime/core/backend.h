// The seam between the runtime and a device: the headless backend for tests
// and automation, the desktop backend for players.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/input.h"
#include "platform/math.h"
#include "platform/value.h"
#include "runtime/render_frame.h"

namespace eng {

struct PointerEvent {
  enum class Phase { Down, Move, Up, Cancel } phase = Phase::Down;
  int64_t id = 0;      // -1: the mouse; otherwise a finger
  float x = 0, y = 0;  // window pixels, origin top-left
};

struct FrameInput {
  std::vector<PointerEvent> pointers;
  std::vector<std::pair<std::string, bool>> keys;  // lowercase name, down
  float wheel = 0;
  Vec2 mouse{0.f};  // window pixels, origin top-left
  Vec2 mouseDelta{0.f};
  bool mouseLeft = false, mouseRight = false;
  bool quit = false;
  bool focusLost = false, focusGained = false;
  int width = 0, height = 0;
  input::Gamepad pad;
  input::Gyroscope gyro;
};

class Backend {
 public:
  virtual ~Backend() = default;
  virtual bool Headless() const = 0;
  // A touch screen with no mouse, where mouse-and-keyboard helpers stay out.
  virtual bool TouchFirst() const { return false; }
  // Collects this frame's input; `in` arrives cleared.
  virtual void Pump(FrameInput& in) = 0;
  // Real seconds the frame that is starting stands for.
  virtual double FrameSeconds() = 0;
  virtual bool WantsRenderFrame() const = 0;
  virtual void Present(const RenderFrame& frame) = 0;
  virtual void PlayOnce(Sound sound, float volume) = 0;
  virtual int StartLoop(Sound sound, float volume) = 0;
  virtual void StopLoop(int handle) = 0;
  // Whether a browser was asked to open the address (false: none could be).
  virtual bool OpenURL(const std::string& url) = 0;
  virtual void SetPointerCaptured(bool) {}
  virtual void SetBusyIndicator(bool) {}
  virtual bool CanVibrate() const { return false; }
  virtual void Vibrate(float /*strength*/, float /*seconds*/) {}
};

}  // namespace eng
