// The device's gyroscope through SDL's sensor API, opened on first use.
#pragma once

namespace eng::desktop {

// Fills `rate` with this moment's rotation rates in radians per second about
// the screen's horizontal axis (positive tilts the view down), its vertical
// axis (positive turns it right) and the axis out of the screen, turned from
// the device's own axes by the display's orientation. False when the device
// has no gyroscope.
bool ReadGyroscope(float rate[3]);

// How the screen is held, as the display's orientation tells it.
enum class HeldAs { Portrait, Landscape, PortraitFlipped, LandscapeFlipped };
// Rates about the device's own axes (x right, y up, z out of the screen, as
// it is held upright in portrait) turned into the screen axes above.
void ToScreenAxes(const float device[3], HeldAs held, float rate[3]);

}  // namespace eng::desktop
