// The device's own vibration motor, through SDL's haptics (a phone's
// vibrator shows as the first haptic device). Opened on first use.
#pragma once

namespace eng::desktop {

bool DeviceCanVibrate();
void VibrateDevice(float strength, int milliseconds);

}  // namespace eng::desktop
