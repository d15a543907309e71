// The player's backend: a window with the OpenGL ES 3 renderer, SDL_mixer
// sound, and the mouse, touch screen and keyboard as input.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/core/backend.h"
#include "runtime/desktop/render_notes.h"

namespace eng {

// The first executable file of that name in the folders of `path` (the
// PATH variable when null), or "" when there is none.
std::string FindProgram(const std::string& name, const char* path = nullptr);
class AssetCatalogue;
namespace desktop {
class DesktopWindow;
class GlRenderer;
class SdlAudio;
struct InputFrameEvents;
}  // namespace desktop

struct DesktopOptions {
  int width = 1280, height = 800;
  bool vsync = true;
  bool fullscreen = false;
  bool hidden = false;
  // "high" or "low" at full size, no adapting; "" = what suits the GPU.
  std::string quality;
};

// Where the last presented frame's time went, for the frame log.
struct PresentNotes {
  float renderMs = 0;  // handing the frame to the driver (it waits there for the 3D view)
  float swapMs = 0;
  float waitMs = 0;            // waiting for the frame before to be finished
  desktop::RenderNotes drawn;  // what the renderer drew and made
};

class DesktopBackend : public Backend {
 public:
  DesktopBackend(const DesktopOptions& options, AssetCatalogue& assets);
  ~DesktopBackend() override;
  bool Ok() const;
  std::string Error() const;

  bool Headless() const override { return false; }
  void Pump(FrameInput& in) override;
  double FrameSeconds() override;
  bool WantsRenderFrame() const override { return true; }
  void Present(const RenderFrame& frame) override;
  void PlayOnce(Sound sound, float volume) override;
  int StartLoop(Sound sound, float volume) override;
  void StopLoop(int handle) override;
  bool OpenURL(const std::string& url) override;
  void SetPointerCaptured(bool captured) override;
  bool CanVibrate() const override;
  void Vibrate(float strength, float seconds) override;

  // Writes the next presented frame as a PNG.
  bool Screenshot(const std::string& path, std::string* error);
  void PauseAudio(bool paused);
  bool focusLost() const { return focusLost_; }
  // Makes every sound and converts it for the device, on any thread (the
  // window run does it on a second one while the splash stands), so that
  // the first play of each is quick.
  void PrepareSounds();
  // The same for one sound, the index-th by name, for a run with no second
  // thread (a page); false once there is no such sound.
  bool PrepareSound(size_t index);
  // Builds every program play can ask for now, for a run that opens
  // straight on a mission and has no splash to build them during.
  void WarmUpRenderer();
  // The fraction of the window's size the 3D view is drawn at now.
  float RenderScale() const;
  const PresentNotes& LastPresent() const { return present_; }
  // The raw events of the last Pump, for the desktop control mapping.
  const desktop::InputFrameEvents& events() const { return *events_; }

 protected:
  // Called after each swap; keeps the driver from queueing frames ahead.
  virtual void LimitFramesInFlight();

 private:
  int ClipId(Sound sound);

  AssetCatalogue& assets_;
  std::unique_ptr<desktop::DesktopWindow> window_;
  std::unique_ptr<desktop::GlRenderer> renderer_;
  std::unique_ptr<desktop::SdlAudio> audio_;
  std::unique_ptr<desktop::InputFrameEvents> events_;
  std::unordered_map<const SoundDesc*, int> clipIds_;
  uint64_t lastCounter_ = 0;
  bool focusLost_ = false;
  std::string pendingScreenshot_;
  void* lastFrameFence_ = nullptr;  // GLsync of the frame last presented
  PresentNotes present_;
};

}  // namespace eng
