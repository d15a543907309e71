// A mission-like frame built without the runtime: a walled yard with crates,
// a ring of figures, the first-person weapon, a radar and a HUD. The render
// demo shows it, the render check draws it and the benchmark times it.
#pragma once

#include <memory>
#include <vector>

#include "runtime/render_frame.h"

namespace eng::desktop {

struct DemoScene {
  RenderFrame frame;
  // Pictures the overlay points at; they must outlive the frame.
  std::vector<std::unique_ptr<PictureDesc>> pictures;
};

// `seconds` animates the camera sway, the figures and the rotating badge.
// `overview` looks at the yard from high up instead of the player's eyes.
void BuildDemoScene(DemoScene& scene, int width, int height, float seconds, int figures = 36,
                    bool overview = false);

// A front-end screen: no 3D, a column of picture buttons with labels on a
// 1280 x 800 canvas stretched to the window, a title and a rotated ribbon.
void BuildDemoMenu(DemoScene& scene, int width, int height, float seconds);

}  // namespace eng::desktop
