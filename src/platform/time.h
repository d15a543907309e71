// Game time (scaled, stops at time scale 0) and real time.
#pragma once

namespace eng::time {

double Time();               // game seconds since start
float DeltaTime();           // this frame's game seconds; the step's length inside FixedUpdate
float UnscaledDeltaTime();   // this frame's real seconds
float FixedDeltaTime();      // 0.02
float TimeScale();
void SetTimeScale(float scale);
double RealtimeSinceStartup();
double TimeSinceLevelLoad(); // game seconds since the current scene was loaded
long FrameCount();
bool InFixedStep();

}  // namespace eng::time
