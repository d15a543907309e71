#include "windowed_scenario_backend.h"

namespace render_check {

WindowedScenarioBackend::WindowedScenarioBackend(int width, int height, eng::AssetCatalogue& assets)
    : eng::HeadlessBackend(width, height) {
  eng::DesktopOptions options;
  options.width = width;
  options.height = height;
  options.vsync = false;  // the script's frames are not paced by a display
  window_ = std::make_unique<eng::DesktopBackend>(options, assets);
}

// The window's own events (focus, the pointer of whoever watches) are
// drained and dropped: only the script's input reaches the game.
void WindowedScenarioBackend::Pump(eng::FrameInput& in) {
  eng::FrameInput ignored;
  window_->Pump(ignored);
  eng::HeadlessBackend::Pump(in);
}

}  // namespace render_check
