// The process is killed outright, as a phone does to a backgrounded game:
// a write that returned must be there afterwards, and a batch that had not
// committed must leave no trace.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "runtime/prefs/sqlite_prefs.h"
#include "temp_folder.h"

namespace {

// Runs `child` in a forked process, waits until it reports through the pipe
// that it has reached the point of interest, then kills it with SIGKILL.
template <typename Child>
void KillChildAtSignal(Child child) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(fds[0]);
    try {
      child([&] {
        char ready = 'r';
        if (write(fds[1], &ready, 1) != 1) _exit(3);
        for (;;) pause();
      });
    } catch (...) {
      _exit(2);
    }
    _exit(1);  // never reached the signal
  }
  close(fds[1]);
  char ready = 0;
  ssize_t got = read(fds[0], &ready, 1);
  close(fds[0]);
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_EQ(got, 1) << "child exited early, status " << status;
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

TEST(Crash, WriteThatReturnedSurvivesKill) {
  TempFolder folder;
  std::string path = folder.File("prefs.db");
  KillChildAtSignal([&](auto signal_parent) {
    auto store = eng::OpenPrefStore(path, nullptr);
    store->SetInt("GamePlay1", 7);
    store->SetString("1", "1 0");
    signal_parent();
  });
  auto store = eng::OpenPrefStore(path, nullptr);
  EXPECT_EQ(store->GetInt("GamePlay1"), 7);
  EXPECT_EQ(store->GetString("1"), "1 0");
}

TEST(Crash, KillInsideBatchLeavesTheStoreAsBefore) {
  TempFolder folder;
  std::string path = folder.File("prefs.db");
  eng::OpenPrefStore(path, nullptr)->SetInt("Earnings", 10000);
  KillChildAtSignal([&](auto signal_parent) {
    auto store = eng::OpenPrefStore(path, nullptr);
    store->Batch([&] {
      store->SetInt("Earnings", 7000);
      store->SetInt("Gun3", 1);
      signal_parent();
    });
  });
  auto store = eng::OpenPrefStore(path, nullptr);
  EXPECT_EQ(store->GetInt("Earnings"), 10000);
  EXPECT_EQ(store->GetInt("Gun3"), 0);
}

}  // namespace
