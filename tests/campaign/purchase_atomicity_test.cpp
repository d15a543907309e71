// A purchase pays and hands over in one go: the game killed while it writes
// leaves either the old balance and nothing owned, or both new values.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "game/campaign/campaign_purchase.h"
#include "game/shop/weapon_purchase.h"
#include "runtime/prefs/sqlite_prefs.h"

namespace {

enum class StopAt { FirstWrite, BatchEnd };

// Forwards to the real store; at the chosen moment it tells the parent
// through the pipe and waits there to be killed.
class StopAfterWrites : public eng::PrefStore {
 public:
  StopAfterWrites(eng::PrefStore& inner, StopAt at, int pipeFd)
      : inner_(inner), at_(at), fd_(pipeFd) {}
  int32_t GetInt(std::string_view k) const override { return inner_.GetInt(k); }
  std::string GetString(std::string_view k) const override { return inner_.GetString(k); }
  void SetInt(std::string_view k, int32_t v) override {
    inner_.SetInt(k, v);
    Wrote();
  }
  void SetString(std::string_view k, std::string_view v) override {
    inner_.SetString(k, v);
    Wrote();
  }
  void Clear() override { inner_.Clear(); }
  void Batch(const std::function<void()>& writes) override {
    inner_.Batch(writes);
    if (at_ == StopAt::BatchEnd) Stop();
  }

 private:
  void Wrote() {
    if (at_ == StopAt::FirstWrite) Stop();
  }
  void Stop() {
    char ready = 'r';
    if (write(fd_, &ready, 1) != 1) _exit(3);
    for (;;) pause();
  }
  eng::PrefStore& inner_;
  StopAt at_;
  int fd_;
};

class TempStoreFile {
 public:
  TempStoreFile() {
    std::string pattern = testing::TempDir() + "purchase-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create " + pattern);
    dir_ = pattern;
  }
  ~TempStoreFile() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  std::string path() const { return (dir_ / "prefs.db").string(); }

 private:
  std::filesystem::path dir_;
};

// Runs `purchase` in a child process on the store at `path`, kills the child
// at the chosen moment (or lets it finish when that moment never comes), and
// returns the store as the next run finds it.
std::unique_ptr<eng::PrefStore> RunKilledAt(const std::string& path, StopAt at,
                                            const std::function<void()>& purchase) {
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    eng::SqlitePrefStore real(path, [](const std::string&) {});
    StopAfterWrites store(real, at, fds[1]);
    eng::SetPrefs(&store);
    purchase();
    _exit(0);
  }
  close(fds[1]);
  char ready = 0;
  bool stopped = read(fds[0], &ready, 1) == 1;
  close(fds[0]);
  if (stopped) kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(stopped ? WIFSIGNALED(status) : WIFEXITED(status) && WEXITSTATUS(status) == 0);
  return std::make_unique<eng::SqlitePrefStore>(path, [](const std::string&) {});
}

struct PurchaseCase {
  const char* name;
  std::function<void()> buy;
  int price;
  const char* ownedKey;
  int ownedValue;  // what the key holds after the purchase
  int ownedBefore;
};

// Test names and failure messages show the case by its name.
void PrintTo(const PurchaseCase& c, std::ostream* os) {
  *os << c.name;
}

class PurchaseAtomicity : public testing::TestWithParam<PurchaseCase> {};

TEST_P(PurchaseAtomicity, KilledAtTheFirstWriteLeavesTheOldState) {
  const PurchaseCase& c = GetParam();
  TempStoreFile file;
  {
    eng::SqlitePrefStore seed(file.path(), [](const std::string&) {});
    seed.SetInt("Earnings", 25000);
    seed.SetInt(c.ownedKey, c.ownedBefore);
  }
  auto after = RunKilledAt(file.path(), StopAt::FirstWrite, c.buy);
  EXPECT_EQ(after->GetInt("Earnings"), 25000);
  EXPECT_EQ(after->GetInt(c.ownedKey), c.ownedBefore);
}

TEST_P(PurchaseAtomicity, KilledRightAfterTheBatchKeepsBothNewValues) {
  const PurchaseCase& c = GetParam();
  TempStoreFile file;
  {
    eng::SqlitePrefStore seed(file.path(), [](const std::string&) {});
    seed.SetInt("Earnings", 25000);
    seed.SetInt(c.ownedKey, c.ownedBefore);
  }
  auto after = RunKilledAt(file.path(), StopAt::BatchEnd, c.buy);
  EXPECT_EQ(after->GetInt("Earnings"), 25000 - c.price);
  EXPECT_EQ(after->GetInt(c.ownedKey), c.ownedValue);
}

INSTANTIATE_TEST_SUITE_P(
    Purchases, PurchaseAtomicity,
    testing::Values(PurchaseCase{"M4", [] { game::shop::BuyWeapon(2); }, 3000, "Gun2", 1, 0},
                    PurchaseCase{"Sniper", [] { game::shop::BuyWeapon(5); }, 12000, "Gun5", 1, 0},
                    PurchaseCase{"Campaign2", [] { game::campaign::BuyCampaign(2); }, 10000,
                                 "compaign2", 2, 1},
                    PurchaseCase{"Campaign3", [] { game::campaign::BuyCampaign(3); }, 20000,
                                 "compaign3", 2, 1}),
    [](const testing::TestParamInfo<PurchaseCase>& info) { return std::string(info.param.name); });

}  // namespace
