// The game's command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  std::string scenario;
  std::string prefs;  // store file; "" = the per-user default
  int width = 1280, height = 800;
  unsigned seed = 1;
  std::string data;             // folder with scenes/, assets/, config/; "" = find it
  std::string menu = "panels";  // "panels" or "classic" (the drawn main menu)
  std::string screenshot;
  double screenshotAfter = 3;
  bool fps = false;
  std::string start;  // for checks and screenshots: the scene to go to right after the first
  bool fullscreen = false;
  bool vsync = true;
  bool verbose = false;
  bool progress = false;  // scenario commands echoed as they start
  double quitAfter = -1;  // seconds of real frame time, for demos and measurements
  bool help = false;
  std::string autoplay;   // bot profile that plays the missions; "" = none
  int level = 0;          // level to store as the current one before the first scene; 0 = leave it
  std::string frameLog;   // window: file for each frame's time and 3D scale; "" = none
  std::string quality;    // window: "high" or "low" instead of what suits the GPU; "" = that
  int benchEnemies = 0;   // times the crowded mission with this many enemies; 0 = play
  int benchFrames = 600;  // ... over this many frames, then reports and quits
};

// Throws std::runtime_error naming the flag and what is wrong.
Options ParseOptions(const std::vector<std::string>& args);
std::string HelpText();

}  // namespace app
