// Store files a player's phone can really hold: cut short, empty, read-only,
// replaced by a folder, on a full disk. In every case the game opens, says
// plainly when progress cannot be saved, and loses nothing on disk.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>

#include "runtime/prefs/sqlite_prefs.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file of the folder with its bytes: what "nothing on disk changed"
// compares.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    files[entry.path().filename().string()] =
        entry.is_regular_file() ? ReadAll(entry.path()) : std::string("<folder>");
  }
  return files;
}

// A store of the game with some progress, closed cleanly.
void WriteProgress(const std::string& path) {
  auto store = eng::OpenPrefStore(path, [](const std::string&) {});
  store->SetInt("Earnings", 25000);
  store->SetInt("GamePlay1", 4);
}

// Runs `check` as the unprivileged user, since root writes read-only files
// anyway. Returns false when that cannot be arranged here.
bool RunAsOtherUser(const std::function<bool()>& check, bool* passed) {
  if (getuid() != 0) {
    *passed = check();
    return true;
  }
  pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(77);
    _exit(check() ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 77) return false;
  *passed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return true;
}

struct HostileCase {
  const char* name;
  // Spoils the store at `path` in `folder`; a store with progress is there.
  std::function<void(const std::string& path, const fs::path& folder)> spoil;
  bool asOtherUser;    // file modes only bind a user other than root
  const char* notice;  // what the player is told, "" for nothing
  int32_t earnings;    // what the player sees of the progress
  bool setAside;       // the file is moved aside as broken
};

void PrintTo(const HostileCase& c, std::ostream* out) {
  *out << c.name;
}

class HostileStore : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileStore, OpensSaysWhyItCannotSaveAndLosesNothing) {
  const HostileCase& c = GetParam();
  TempFolder folder;
  fs::permissions(folder.path(), fs::perms(0755));
  const std::string path = folder.File("prefs.db");
  WriteProgress(path);
  c.spoil(path, folder.path());
  const auto before = Snapshot(folder.path());

  auto check = [&] {
    std::vector<std::string> log;
    auto store = eng::OpenPrefStore(path, [&](const std::string& l) { log.push_back(l); });
    bool ok = true;
    auto expect = [&](bool what, const std::string& message) {
      if (!what) ADD_FAILURE() << message;
      ok &= what;
    };
    expect(store->SaveNotice() == c.notice, "notice: \"" + store->SaveNotice() + "\"");
    expect(store->GetInt("Earnings") == c.earnings,
           "Earnings reads " + std::to_string(store->GetInt("Earnings")));
    store->SetInt("music", 2);
    expect(store->GetInt("music") == 2, "the game plays on what memory holds");
    if (*c.notice) {
      expect(!log.empty() && log[0].find(path) != std::string::npos, "the log names the file");
      expect(Snapshot(folder.path()) == before, "something on disk changed");
    }
    return ok;
  };

  if (c.asOtherUser) {
    bool passed = false;
    if (!RunAsOtherUser(check, &passed)) GTEST_SKIP() << "no unprivileged user to run as";
    EXPECT_TRUE(passed);
  } else {
    EXPECT_TRUE(check());
  }
  bool anyAside = false;
  for (const auto& [name, bytes] : Snapshot(folder.path()))
    anyAside |= name.find(".corrupt-") != std::string::npos;
  EXPECT_EQ(anyAside, c.setAside);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileStore,
    testing::Values(
        HostileCase{"ReadOnlyFile",
                    [](const std::string& path, const fs::path&) {
                      fs::permissions(path, fs::perms(0444));
                    },
                    true, "Progress cannot be saved: the save file is read-only", 25000, false},
        HostileCase{"ReadOnlyFolder",
                    [](const std::string& path, const fs::path& folder) {
                      if (chown(path.c_str(), 65534, 65534) != 0 && getuid() == 0) FAIL();
                      fs::permissions(folder, fs::perms(0555));
                    },
                    true, "Progress cannot be saved: the save folder is read-only", 25000, false},
        HostileCase{"FolderInPlaceOfTheFile",
                    [](const std::string& path, const fs::path&) {
                      fs::remove(path);
                      fs::create_directory(path);
                      std::ofstream(path + "/keep") << "a player's file";
                    },
                    false, "Progress cannot be saved: a folder is in the save file's place", 0,
                    false},
        HostileCase{"TruncatedFile",
                    [](const std::string& path, const fs::path&) {
                      std::string bytes = ReadAll(path);
                      std::ofstream(path, std::ios::binary | std::ios::trunc)
                          << bytes.substr(0, bytes.size() / 2);
                    },
                    false, "", 0, true},
        HostileCase{"ZeroByteFile",
                    [](const std::string& path, const fs::path&) {
                      std::ofstream(path, std::ios::binary | std::ios::trunc);
                    },
                    false, "", 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The disk fills up during play: the write stays in memory, the player is
// told, and the next save after space is freed lands it together with the
// new write. Needs a small disk of its own (a tmpfs in a private mount
// namespace), so it is skipped where mounting is not allowed.
TEST(HostileStore, FullDiskKeepsTheWriteAndSavesItAtTheNextSave) {
  TempFolder folder;
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (unshare(CLONE_NEWNS) != 0 ||
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", folder.path().c_str(), "tmpfs", 0, "size=512k") != 0) {
      _exit(77);
    }
    const std::string path = folder.File("prefs.db");
    bool ok = true;
    {
      auto store = eng::OpenPrefStore(path, [](const std::string&) {});
      store->SetInt("Earnings", 1000);
      {
        std::ofstream filler(folder.File("filler"), std::ios::binary);
        std::string block(4096, 'x');
        while (filler.write(block.data(), block.size())) {
        }
      }
      const std::string big(64 * 1024, 'p');  // more than the log has room for
      store->Batch([&] {
        store->SetInt("Earnings", 400);
        store->SetString("Gun3", big);
      });
      ok &= store->SaveNotice() == "Progress could not be saved: the disk is full";
      ok &= store->FailedSaves() == 1;
      ok &= store->GetInt("Earnings") == 400;
      fs::remove(folder.File("filler"));
      store->SetInt("music", 1);
      ok &= store->SaveNotice().empty();
    }
    auto again = eng::OpenPrefStore(path, [](const std::string&) {});
    ok &= again->GetInt("Earnings") == 400 && again->GetString("Gun3").size() == 64 * 1024 &&
          again->GetInt("music") == 1;
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no small disk can be mounted here";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
