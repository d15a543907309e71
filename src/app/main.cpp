// Strike Force: the game's entry point.
#include <csignal>
#include <iostream>

#include "app/host.h"
#include "app/options.h"
#include "app/run.h"

int main(int argc, char** argv) {
  // The program's own name is skipped, since ParseOptions rejects an argument it does not know.
  std::vector<std::string> args(argv + 1, argv + argc);
  app::Options options;
  try {
    options = app::ParseOptions(args);
  } catch (const std::exception& e) {
    std::cerr << "strikeforce: " << e.what() << "\n";
    return 2;
  }
  if (options.help) {
    std::cout << app::HelpText();
    return 0;
  }
  // An exception that gets out of the run ends with 2, like a bad option.
  try {
    return app::Run(options);
  } catch (const std::exception& e) {
    std::cerr << "strikeforce: " << e.what() << "\n";
    return 2;
  }
}
