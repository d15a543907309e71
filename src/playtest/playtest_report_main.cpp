// sf_playtest_report RESULTS DOC_DIR "HOW MADE"
// Reads the bot's result lines and writes DOC_DIR/difficulty.md and
// DOC_DIR/difficulty.png. Exits 1 when a result line is wrong.
#include <fstream>
#include <iostream>

#include "playtest/difficulty_plot.h"
#include "playtest/difficulty_table.h"
#include "runtime/assets/preview/png_file.h"

// Returns 2 for a wrong argument count and 1 for any exception. An unmet target is only printed
// and still returns 0.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: sf_playtest_report RESULTS DOC_DIR \"HOW MADE\"\n";
    return 2;
  }
  try {
    std::ifstream in(argv[1]);
    if (!in) throw std::runtime_error(std::string("cannot read ") + argv[1]);
    // All input is parsed and checked before an output file is opened, so a bad result line leaves
    // the earlier documents untouched.
    const auto figures = playtest::Summarise(playtest::ReadRuns(in));
    const auto checks = playtest::CheckTargets(figures);
    const std::string dir = argv[2];
    std::ofstream md(dir + "/difficulty.md");
    md << playtest::DifficultyMarkdown(figures, checks, argv[3]);
    // Tested after writing, which also catches a failed open, because the stream stays in its
    // failed state.
    if (!md) throw std::runtime_error("cannot write " + dir + "/difficulty.md");
    eng::preview::WritePng(dir + "/difficulty.png", playtest::DifficultyPlot(figures));
    for (const auto& c : checks)
      std::cout << (c.met ? "met: " : "NOT MET: ") << c.what << " (" << c.detail << ")\n";
  } catch (const std::exception& e) {
    std::cerr << argv[1] << ": " << e.what() << "\n";
    return 1;
  }
  return 0;
}
