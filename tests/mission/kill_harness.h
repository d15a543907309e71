// Kills the game's store writer at random moments while it buys, equips and
// records won missions, the way a phone kills a game in the background, and
// checks the store after every kill.
//
// The writer runs the game's own code (BuyWeapon, RecordProgress and the
// Next button's level step) in a child process and reports each operation
// that returned through a pipe. After the kill the parent replays the same
// operations on a store in memory: what the file holds must be the state
// after every acknowledged operation, or after one more (the one that was
// in flight may have landed), and never anything between.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "game/mission/mission_rules.h"
#include "game/shop/weapon_catalogue.h"
#include "game/shop/weapon_purchase.h"
#include "game/state/pref_keys.h"
#include "runtime/prefs/memory_prefs.h"
#include "runtime/prefs/sqlite_prefs.h"

namespace sftest {

inline constexpr int32_t kKillStartCash = 40000;

// The keys whose agreement the harness checks.
using StoreState = std::map<std::string, int32_t>;

inline StoreState ReadState(const eng::PrefStore& store) {
  StoreState s;
  for (const char* key : {"Earnings", "Gun", "Gun2", "Gun3", "Gun4", "Gun5", "currentLevel",
                          "GamePlay1", "campaign1Completed"})
    s[key] = store.GetInt(key);
  return s;
}

// Operation `i` on the installed store: buy, equip, win or Next, each one
// save as the game makes it, deterministic given the store's state, so that
// the parent can replay it.
inline void KillStep(long i) {
  using namespace game;
  switch (i % 4) {
    case 0: {  // buy the first weapon not owned; all owned: hand one back
      for (int n = 2; n <= shop::kLastWeapon; ++n) {
        if (GetPref(shop::kWeapons[n].ownedKey) != 1) {
          shop::BuyWeapon(n);
          return;
        }
      }
      const auto& w = shop::kWeapons[2 + i % 4];
      eng::Prefs().Batch([&] {
        SetPref(keys::kEarnings, GetPref(keys::kEarnings) + w.price);
        SetPref(w.ownedKey, 0);
      });
      return;
    }
    case 1:  // equip the best weapon owned
      for (int n = shop::kLastWeapon; n >= 1; --n) {
        if (n == 1 || GetPref(shop::kWeapons[n].ownedKey) == 1) {
          SetPref(keys::kGun, n);
          return;
        }
      }
      return;
    case 2:  // the success panel records the win
      mission::RecordProgress("GamePlay1");
      return;
    default:  // Next; after the last level, start the campaign again
      if (GetPref(keys::kCurrentLevel) >= kLevelsPerCampaign) {
        eng::Prefs().Batch([] {
          SetPref(keys::kCurrentLevel, 1);
          SetPref(keys::kUnlockedLevels[1], 1);
          SetPref(keys::kCompleted[1], 1);
        });
        return;
      }
      SetPref(keys::kCurrentLevel, LevelPref(keys::kCurrentLevel) + 1);
  }
}

struct KillReport {
  int kills = 0;
  long acknowledged = 0;  // operations that returned, over all runs
  int lost = 0;           // kills after which an acknowledged write was missing
  int torn = 0;           // kills after which the store matched no whole state
  int unopenable = 0;     // kills after which the store did not open
  std::string firstFault;
};

inline KillReport RunKillHarness(const std::string& path, int kills, unsigned seed) {
  KillReport report;
  {
    auto store = eng::OpenPrefStore(path, [](const std::string&) {});
    store->Batch([&] {
      store->SetInt("Earnings", kKillStartCash);
      store->SetInt("currentLevel", 1);
      store->SetInt("GamePlay1", 1);
      store->SetInt("campaign1Completed", 1);
    });
  }
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayMicros(0, 40000);
  for (int k = 0; k < kills; ++k) {
    StoreState before;
    {
      auto store = eng::OpenPrefStore(path, [](const std::string&) {});
      before = ReadState(*store);
    }
    int acks[2];
    if (pipe(acks) != 0) break;
    pid_t pid = fork();
    if (pid == 0) {
      close(acks[0]);
      auto store = eng::OpenPrefStore(path, [](const std::string&) {});
      eng::SetPrefs(store.get());
      for (long i = 0;; ++i) {
        KillStep(i);
        char ack = 1;
        if (write(acks[1], &ack, 1) != 1) _exit(3);
      }
    }
    close(acks[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    long acked = 0;
    char buffer[4096];
    for (ssize_t got; (got = read(acks[0], buffer, sizeof buffer)) > 0;) acked += got;
    close(acks[0]);
    ++report.kills;
    report.acknowledged += acked;

    StoreState after;
    try {
      auto store = eng::OpenPrefStore(path, [](const std::string&) {});
      if (!store->SaveNotice().empty()) throw std::runtime_error(store->SaveNotice());
      after = ReadState(*store);
    } catch (const std::exception& e) {
      ++report.unopenable;
      if (report.firstFault.empty()) report.firstFault = e.what();
      continue;
    }
    // Replay on memory: the state after `acked` operations, and after one more.
    eng::MemoryPrefStore replay;
    for (const auto& [key, value] : before) replay.SetInt(key, value);
    eng::SetPrefs(&replay);
    for (long i = 0; i < acked; ++i) KillStep(i);
    StoreState whole = ReadState(replay);
    KillStep(acked);
    StoreState oneMore = ReadState(replay);
    eng::SetPrefs(nullptr);
    if (after == whole || after == oneMore) continue;
    // Not a whole state: was an acknowledged write lost, or is it torn?
    bool behind = false;
    eng::MemoryPrefStore earlier;
    for (const auto& [key, value] : before) earlier.SetInt(key, value);
    eng::SetPrefs(&earlier);
    for (long i = 0; i < acked && !behind; ++i) {
      if (ReadState(earlier) == after) behind = true;
      KillStep(i);
    }
    eng::SetPrefs(nullptr);
    (behind ? report.lost : report.torn) += 1;
    if (report.firstFault.empty()) {
      report.firstFault =
          "after kill " + std::to_string(k) + " with " + std::to_string(acked) + " acknowledged: ";
      for (const auto& [key, value] : after)
        report.firstFault += key + "=" + std::to_string(value) + " ";
    }
  }
  return report;
}

}  // namespace sftest
