// The player's backend in a browser: the desktop backend on the page's
// canvas, with the page's history as the back key and links opened in a
// new tab.
#pragma once

#include "runtime/desktop_backend/desktop_backend.h"

namespace eng {

class WebBackend : public DesktopBackend {
 public:
  WebBackend(const DesktopOptions& options, AssetCatalogue& assets);

  void Pump(FrameInput& in) override;
  bool TouchFirst() const override { return touchFirst_; }
  bool OpenURL(const std::string& url) override;

  // The page's back (history back, a phone's back gesture): the game sees
  // its back key pressed in the next frame and released in the one after.
  void PressBack() { backQueued_ = true; }

 protected:
  // The browser shows the frame when the frame callback returns; WebGL
  // offers no waiting on the GPU.
  void LimitFramesInFlight() override {}

 private:
  bool touchFirst_ = false;
  bool backQueued_ = false;
  bool backDown_ = false;
  bool listening_ = false;  // to the page's device-motion events
};

}  // namespace eng
