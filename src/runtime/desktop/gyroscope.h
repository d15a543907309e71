// The device's gyroscope through SDL's sensor API, opened on first use.
#pragma once

namespace eng::desktop {

// Fills `rate` with this moment's rotation rates in radians per second about
// the screen's horizontal axis (positive tilts the view down), its vertical
// axis (positive turns it right) and the axis out of the screen, turned from
// the device's own axes by the display's orientation. False when the device
// has no gyroscope.
bool ReadGyroscope(float rate[3]);

}  // namespace eng::desktop
