// Runs a scenario script against the game drawn in a window and writes a
// picture of the frame after it: the screenshots of docs/ and the render
// checks come from scripted situations, exactly reproducible.
//
//   sf_render_shot --script FILE --out PNG [--data DIR] [--prefs FILE]
//                  [--screen WxH] [--linger SECONDS]
//
// Exits 0 when the script passed and the picture was written, 1 when an
// expectation of the script failed or the picture could not be written, 2
// for a wrong command line or script, 77 when no window can be opened here.
#include <SDL.h>

#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/host.h"
#include "scenario/scenario_runner.h"
#include "windowed_scenario_backend.h"

namespace {

struct ShotOptions {
  app::Options game;
  std::string script, out;
  double linger = 0;  // real seconds to keep sound playing after the script
};

ShotOptions Parse(int argc, char** argv) {
  ShotOptions o;
  std::vector<std::string> rest;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::runtime_error(a + " needs a value");
      return argv[++i];
    };
    if (a == "--script")
      o.script = value();
    else if (a == "--out")
      o.out = value();
    else if (a == "--linger") {
      std::string v = value();
      try {
        o.linger = std::stod(v);
      } catch (const std::exception&) {
        throw std::runtime_error("--linger: \"" + v + "\" is not a number");
      }
    } else {
      // Everything else is the game's own command line (--data, --prefs, --screen...).
      rest.push_back(a);
      if (i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0) rest.push_back(argv[++i]);
    }
  }
  o.game = app::ParseOptions(rest);
  if (o.script.empty()) throw std::runtime_error("--script FILE is required");
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  ShotOptions o;
  try {
    o = Parse(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "sf_render_shot: " << e.what() << "\n";
    return 2;
  }
  try {
    app::Host host(o.game);
    auto backend = std::make_unique<render_check::WindowedScenarioBackend>(
        o.game.width, o.game.height, host.assets());
    if (!backend->Ok()) {
      std::cerr << "sf_render_shot: no window here (" << backend->Error() << "); skipped\n";
      return 77;
    }
    render_check::WindowedScenarioBackend* window = backend.get();
    host.Prepare(std::move(backend));
    int code = scenario::RunScenarioFile(host, *window, o.script);
    if (code != 0) return code;
    if (!o.out.empty()) {
      std::filesystem::remove(o.out);
      window->Screenshot(o.out);
      host.Frame();
      if (!std::filesystem::exists(o.out)) {
        std::cerr << "sf_render_shot: " << o.out << " was not written\n";
        return 1;
      }
    }
    if (o.linger > 0) SDL_Delay(Uint32(o.linger * 1000));
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "sf_render_shot: " << e.what() << "\n";
    return 2;
  }
}
