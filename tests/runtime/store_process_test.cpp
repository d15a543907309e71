// The saved store seen from outside the game process: a write survives the
// process being killed right after it, and a broken store file is kept
// aside while the game starts on an empty store.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Each test works in a fresh directory that holds the store, the scripts and the captured output,
// so a store left by one test cannot reach another. The game runs as a separate process each time,
// and the store file carries data between runs.
class StoreProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "sf-store-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    store = (dir / "prefs.db").string();
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string Script(const std::string& name, const std::string& text) {
    std::string path = (dir / name).string();
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before a game process opens it.
    std::ofstream(path) << text;
    return path;
  }
  // Exit code of a whole scenario run on the test's store.
  int RunScenario(const std::string& script) {
    std::string cmd = std::string("'") + SF_GAME_EXE + "' --headless --scenario '" + script +
                      "' --prefs '" + store + "' >'" + (dir / "out.txt").string() + "' 2>&1";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Output() {
    std::ifstream in(dir / "out.txt");
    return {std::istreambuf_iterator<char>(in), {}};
  }

  fs::path dir;
  std::string store;
};

TEST_F(StoreProcess, WriteSurvivesSigkillRightAfterIt) {
  std::string writer = Script("write.txt",
                              "pref set Earnings 4242\n"
                              "pref set-text 1 \"1 0\"\n"
                              "wait 600\n");
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    std::freopen("/dev/null", "w", stderr);
    execl(SF_GAME_EXE, SF_GAME_EXE, "--headless", "--verbose", "--scenario", writer.c_str(),
          "--prefs", store.c_str(), static_cast<char*>(nullptr));
    // Reached only when execl fails. _exit skips the exit handlers and buffered output that the
    // fork copied from the test program.
    _exit(127);
  }
  // While the parent held a write end, read could not report end of file, and a game that died
  // early would hang the loop below.
  close(out[1]);
  // --verbose announces each command as it starts: once "wait" shows, both
  // writes have returned.
  std::string seen;
  char buf[256];
  // A read may end in the middle of the marker, so the search covers all text gathered so far.
  while (seen.find("wait 600") == std::string::npos) {
    ssize_t n = read(out[0], buf, sizeof buf);
    if (n <= 0) break;
    seen.append(buf, size_t(n));
  }
  // SIGKILL cannot be caught, so the game gets no chance to save on exit; the long wait in the
  // script keeps it alive until now.
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  close(out[0]);
  ASSERT_NE(seen.find("wait 600"), std::string::npos) << seen;
  // Rules out a game that ended by itself, which might have saved on its way out.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  std::string reader = Script("read.txt",
                              "expect pref Earnings == 4242\n"
                              "expect pref-text 1 == \"1 0\"\n");
  EXPECT_EQ(RunScenario(reader), 0) << Output();
}

TEST_F(StoreProcess, BrokenStoreIsKeptAsideAndTheGameStartsEmpty) {
  std::ofstream(store) << std::string(4096, 'x');
  std::string script = Script("check.txt",
                              "expect pref Earnings == 0\n"
                              "frames 2\n"
                              "pref set Gun 2\n"
                              "expect pref Gun == 2\n");
  EXPECT_EQ(RunScenario(script), 0) << Output();
  int aside = 0;
  // rfind with start 0 can match only at the beginning, so this is a prefix test and a new
  // prefs.db is not counted.
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().rfind("prefs.db.corrupt-", 0) == 0) {
      ++aside;
      EXPECT_EQ(fs::file_size(e.path()), 4096u) << "kept whole";
    }
  EXPECT_EQ(aside, 1);
  EXPECT_NE(Output().find("prefs.db"), std::string::npos) << "a line says where it went";
}

}  // namespace
