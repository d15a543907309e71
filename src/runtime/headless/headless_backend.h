// No window, no sound device: frames of exactly 1/60 s as fast as the CPU
// allows. Input comes from a queue that scripts fill; sounds, addresses and
// pictures are recorded by the runtime's journal.
#pragma once

#include <deque>
#include <functional>

#include "runtime/core/backend.h"

namespace eng {

class HeadlessBackend : public Backend {
 public:
  HeadlessBackend(int width, int height) : width_(width), height_(height) {}

  bool Headless() const override { return true; }
  void Pump(FrameInput& in) override;
  double FrameSeconds() override { return 1.0 / 60.0; }
  bool WantsRenderFrame() const override { return static_cast<bool>(onFrame_); }
  void Present(const RenderFrame& frame) override {
    if (onFrame_) onFrame_(frame);
  }
  void PlayOnce(Sound, float) override {}
  int StartLoop(Sound, float) override { return nextLoop_++; }
  void StopLoop(int) override {}
  bool OpenURL(const std::string&) override { return true; }
  bool CanVibrate() const override { return true; }

  // Input for the next frame.
  void QueuePointer(PointerEvent e) { pending_.pointers.push_back(e); }
  void QueueKey(std::string name, bool down) { pending_.keys.emplace_back(std::move(name), down); }
  void QueueWheel(float w) { pending_.wheel += w; }
  void SetMouse(Vec2 p) { pending_.mouse = p; }
  // Relative mouse motion in the next frame (pixels, y down), as a captured
  // pointer reports it.
  void MoveMouse(Vec2 delta) { pending_.mouseDelta += delta; }
  // Lets a test look at the frames that would be drawn.
  void OnFrame(std::function<void(const RenderFrame&)> fn) { onFrame_ = std::move(fn); }
  void SetSize(int w, int h) { width_ = w, height_ = h; }

 private:
  int width_, height_;
  int nextLoop_ = 1;
  FrameInput pending_;
  std::function<void(const RenderFrame&)> onFrame_;
};

}  // namespace eng
