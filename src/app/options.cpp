/*
 * Turns the command line into an Options value or throws an error to be shown to the user.
 * ParseOptions reads the arguments once from left to right, with one helper to fetch a flag's
 * value and one to convert it to a number. Rules that involve several flags are checked after the
 * loop, so the flags may come in any order. Where a flag with a value is repeated, the last one
 * wins.
 */
#include "app/options.h"

#include <stdexcept>

#include "app/crowded_mission.h"

namespace app {

std::string HelpText() {
  // The text starts right after the bracket, because a raw string would keep a line break there
  // and print a blank line first.
  return R"(Usage: strikeforce [options]

  --headless              run without a window or sound device (frames of 1/60 s)
  --scenario FILE         run a scenario script against the game (see docs/scenarios.md);
                          exits 0 when every expectation passes, 1 when one fails,
                          2 when the script is wrong
  --prefs PATH            saved store file (default: the per-user data folder)
  --screen WxH            screen size in pixels (default 1280x800)
  --seed N                seed for everything random in the run (default 1)
  --data DIR              folder holding scenes/, assets/ and config/
  --menu panels|classic   which main menu the menu scene opens with (default panels)
  --screenshot PATH       write a PNG of the window ...
  --after SECONDS         ... this many seconds after start (default 3)
  --fps                   show a frame-rate counter
  --start SCENE           go straight from the splash to this scene of the build
                          (for render checks and screenshots)
  --fullscreen            start in fullscreen (F11 toggles)
  --no-vsync              do not wait for the display's refresh
  --quit-after SECONDS    quit after this much time
  --verbose               also print informational log lines on stderr (they always
                          go to the log file next to the store), and each scenario
                          command as it starts
  --progress              print each scenario command as it starts, without the
                          informational log lines
  --autoplay PROFILE      the bot (expert or novice) plays every mission; with --start
                          GamePlay1..4 or TrainingMode it prints the result and quits
  --level N               store level N as the current level first (with --start)
  --frame-log PATH        window: write each frame's time and 3D scale to PATH at exit
  --quality high|low      window: this renderer setting at full size instead of the one
                          picked for the GPU (high: shadows, blended textures)
  --bench-mission N       time campaign 1's level 20 with N enemies alive and fighting
                          (the player unkillable), print one line of figures and quit;
                          headless, in the window, or in the page (?bench=N)
  --bench-frames N        ... over N frames after three seconds of set-up (default 600)
  --help                  this text
)";
}

Options ParseOptions(const std::vector<std::string>& args) {
  Options o;
  // Moves the caller's index onto the value, so the loop's own step then goes past it. The value
  // is taken as it stands, even when it looks like a flag: "--prefs --fps" stores "--fps" as the
  // path.
  auto need = [&](size_t& i) -> const std::string& {
    if (i + 1 >= args.size()) throw std::runtime_error(args[i] + " needs a value");
    return args[++i];
  };
  auto number = [](const std::string& flag, const std::string& v) {
    try {
      size_t used = 0;
      double d = std::stod(v, &used);
      // stod stops at the first character it cannot use: for "12x" it returns 12 with used at 2,
      // and the length of 3 shows the rest. The throw lands in the catch just below, so this case
      // and text with no number at all give the same message.
      if (used != v.size()) throw std::invalid_argument(v);
      return d;
    } catch (const std::exception&) {
      throw std::runtime_error(flag + ": \"" + v + "\" is not a number");
    }
  };
  // --help does not end the loop: a mistake elsewhere on the line is still reported, and then no
  // help is printed.
  for (size_t i = 0; i < args.size(); ++i) {
    // Bound to the flag before need() moves i, so later messages name the flag and not its value.
    const std::string& a = args[i];
    if (a == "--headless")
      o.headless = true;
    else if (a == "--scenario")
      o.scenario = need(i);
    else if (a == "--prefs")
      o.prefs = need(i);
    else if (a == "--screen") {
      const std::string& v = need(i);
      // "1280x800" splits at index 4 into 1280 and 800. With a second x, as in "1x2x3", the height
      // text "2x3" fails as a number.
      auto x = v.find('x');
      if (x == std::string::npos)
        throw std::runtime_error("--screen: expected WxH, got \"" + v + "\"");
      o.width = int(number(a, v.substr(0, x)));
      o.height = int(number(a, v.substr(x + 1)));
      // Checked after the cut to whole pixels, so "64.9x64" passes as 64 by 64.
      if (o.width < 64 || o.height < 64 || o.width > 16384 || o.height > 16384)
        throw std::runtime_error("--screen: " + v + " is out of range");
    } else if (a == "--seed")
      o.seed = unsigned(number(a, need(i)));
    else if (a == "--data")
      o.data = need(i);
    else if (a == "--menu") {
      o.menu = need(i);
      if (o.menu != "panels" && o.menu != "classic")
        throw std::runtime_error("--menu: expected panels or classic, got \"" + o.menu + "\"");
    } else if (a == "--screenshot")
      o.screenshot = need(i);
    else if (a == "--after")
      o.screenshotAfter = number(a, need(i));
    else if (a == "--fps")
      o.fps = true;
    else if (a == "--start")
      o.start = need(i);
    else if (a == "--fullscreen")
      o.fullscreen = true;
    else if (a == "--no-vsync")
      o.vsync = false;
    else if (a == "--quit-after")
      o.quitAfter = number(a, need(i));
    else if (a == "--verbose")
      o.verbose = true;
    else if (a == "--progress")
      o.progress = true;
    else if (a == "--autoplay") {
      o.autoplay = need(i);
      if (o.autoplay != "expert" && o.autoplay != "novice")
        throw std::runtime_error("--autoplay: expected expert or novice, got \"" + o.autoplay +
                                 "\"");
    } else if (a == "--level") {
      const double level = number(a, need(i));
      // 7 passes; 0, 21 and 7.5 do not. The range comes first, so a huge number is refused before
      // the conversion to int, which could not hold it. As 0 is refused, it is free to mean that
      // no level was given.
      if (level < 1 || level > 20 || level != int(level))
        throw std::runtime_error("--level: expected a level from 1 to 20");
      o.level = int(level);
    } else if (a == "--frame-log")
      o.frameLog = need(i);
    else if (a == "--quality") {
      o.quality = need(i);
      // An empty value is refused as well, so "" keeps meaning that the flag was not given.
      if (o.quality != "high" && o.quality != "low")
        throw std::runtime_error("--quality: expected high or low, got \"" + o.quality + "\"");
    } else if (a == "--bench-mission" || a == "--bench-frames") {
      // Both flags share one range, and the conditional at the end selects the field to write. The
      // lower limit of 1 lets a benchEnemies above 0 stand for "benchmark asked for".
      const double n = number(a, need(i));
      if (n < 1 || n > 100000 || n != int(n))
        throw std::runtime_error(a + ": expected a whole number from 1 to 100000");
      (a == "--bench-mission" ? o.benchEnemies : o.benchFrames) = int(n);
    } else if (a == "--help" || a == "-h")
      o.help = true;
    else
      throw std::runtime_error("unknown option \"" + a + "\" (see --help)");
  }
  // Has to wait for the end of the loop, as --headless may follow --scenario.
  if (!o.scenario.empty() && !o.headless)
    throw std::runtime_error("--scenario runs headless: add --headless");
  if (o.benchEnemies > 0) {
    if (!o.scenario.empty()) throw std::runtime_error("--bench-mission and --scenario: pick one");
    // Naming GamePlay1 as well is redundant but allowed; another scene would contradict the
    // benchmark.
    if (!o.start.empty() && o.start != "GamePlay1")
      throw std::runtime_error("--bench-mission plays GamePlay1, not --start " + o.start);
    o.start = "GamePlay1";
    // A level given by hand wins: with --level 5 the benchmark starts with 5 stored, and without
    // it with kCrowdedLevel.
    if (o.level == 0) o.level = kCrowdedLevel;
  }
  return o;
}

}  // namespace app
