// Where an object is, in the world and on the screen, as position checks and
// `show --verbose` report it.
#pragma once

#include <string>

#include "platform/object.h"

namespace scenario {

struct ScreenPlace {
  bool camera = false;  // a main camera to project through (screen pictures need none)
  bool ahead = false;   // in front of the camera's near plane
  bool onScreen =
      false;  // inside the camera's viewport, or a picture's rectangle overlaps the window
  eng::Vec2 pixel{0.f};  // window pixels, origin top-left
};

// Screen pictures and texts by their rectangle's centre, anything else by
// its position through the main camera.
ScreenPlace PlaceOnScreen(const eng::GameObject& object);

std::string ShowPoint(eng::Vec3 p);
// "world X Y Z, screen X Y" (or why there is no screen point).
std::string DescribePlace(const eng::GameObject& object);

}  // namespace scenario
