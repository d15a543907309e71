// A scenario backend that also draws and sounds: the script drives the game
// through the headless input queue and its steady 1/60 s frames, while every
// frame is rendered into a real (usually offscreen) window and every sound
// goes to the real mixer. Screenshots and recorded audio of scripted
// situations come from here.
#pragma once

#include <memory>
#include <string>

#include "runtime/desktop_backend/desktop_backend.h"
#include "runtime/headless/headless_backend.h"

namespace render_check {

class WindowedScenarioBackend : public eng::HeadlessBackend {
 public:
  WindowedScenarioBackend(int width, int height, eng::AssetCatalogue& assets);

  bool Ok() const { return window_->Ok(); }
  std::string Error() const { return window_->Error(); }

  void Pump(eng::FrameInput& in) override;
  bool WantsRenderFrame() const override { return true; }
  void Present(const eng::RenderFrame& frame) override { window_->Present(frame); }
  void PlayOnce(eng::Sound sound, float volume) override { window_->PlayOnce(sound, volume); }
  int StartLoop(eng::Sound sound, float volume) override {
    return window_->StartLoop(sound, volume);
  }
  void StopLoop(int handle) override { window_->StopLoop(handle); }

  // The next presented frame is written to `path`.
  void Screenshot(const std::string& path) { window_->Screenshot(path, nullptr); }

 private:
  std::unique_ptr<eng::DesktopBackend> window_;
};

}  // namespace render_check
