// format_scenes [--check] FILE...: rewrites scene files in their canonical
// form, or with --check lists the ones that are not and fails.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "runtime/scene/canonical.h"

// Handles the arguments in order, so --check governs the files named after it and not those
// before. A file that fails is reported and counted, and the run goes on to the next; one fault is
// enough for exit code 1.
int main(int argc, char** argv) {
  bool check = false;
  int faults = 0;
  for (int i = 1; i < argc; ++i) {
    std::string path = argv[i];
    if (path == "--check") {
      check = true;
      continue;
    }
    std::ifstream in(path);
    if (!in) {
      std::cerr << path << ": cannot be read\n";
      ++faults;
      continue;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string canonical;
    try {
      canonical = eng::scene::CanonicalText(nlohmann::ordered_json::parse(text.str()));
    } catch (const nlohmann::json::exception& e) {
      std::cerr << path << ": not valid JSON: " << e.what() << "\n";
      ++faults;
      continue;
    }
    // A file already in this form is not written, which leaves its timestamp alone.
    if (canonical == text.str()) continue;
    if (check) {
      std::cerr << path << ": not in canonical form (rewrite it with scripts/format-scenes)\n";
      ++faults;
    } else if (!(std::ofstream(path) << canonical)) {
      std::cerr << path << ": cannot be written\n";
      ++faults;
    }
  }
  return faults ? 1 : 0;
}
