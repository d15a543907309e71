// A crowded mission, the one every mission frame-time figure is taken on:
// campaign 1's level 20 with its briefing confirmed, the player unkillable
// so that a long run stays in play, and the enemies topped up to a number,
// every one alert and seeing all round.
#pragma once

namespace eng {
class World;
}

namespace app {

// The level the figures are taken on.
constexpr int kCrowdedLevel = 20;

// On a mission scene's first frames: confirms the briefing and makes the
// player unkillable.
void EnterCrowdedMission(eng::World& world);

// Tops the enemies up to `enemies` with clones of the level's pack, spread
// at one density whatever their number, and sets every one fighting. Give
// it about three seconds of frames before timing, for them to close in.
void CrowdTheMission(eng::World& world, int enemies);

}  // namespace app
