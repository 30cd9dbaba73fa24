// The save store under hostile conditions, met by the store and by the real game: a disk that
// fills up during play, a data folder that cannot be written, and two copies of the game on one
// folder. Play always goes on, the player is told once, and nothing already stored is lost.
//
// The full and read-only disks are real: small tmpfs mounts made for the test (root only; the
// cases that need one are skipped, saying so, where mounting is not allowed).
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/store/sqlite_store.h"
#include "tests/app/keyhole_run.h"

namespace kh {
namespace {
namespace fs = std::filesystem;
using testing::KeyholeRun;

// A tmpfs of `kb` kilobytes mounted on a fresh folder; unmounted when done.
class SmallDisk {
 public:
  explicit SmallDisk(int kb) {
    char pattern[] = "/tmp/keyhole-disk-XXXXXX";
    if (!mkdtemp(pattern)) return;
    dir_ = pattern;
    std::string options = "size=" + std::to_string(kb) + "k";
    if (mount("tmpfs", dir_.c_str(), "tmpfs", 0, options.c_str()) == 0) mounted_ = true;
    else why_ = std::strerror(errno);
  }
  ~SmallDisk() {
    if (mounted_) umount2(dir_.c_str(), MNT_DETACH);
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }
  bool mounted() const { return mounted_; }
  const std::string& why() const { return why_; }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  // Takes every byte left with a filler file.
  void Fill() {
    std::FILE* f = std::fopen(Path("filler").c_str(), "wb");
    if (!f) return;
    std::vector<char> block(4096, 'x');
    while (std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) {
    }
    std::fclose(f);
  }
  void Free() { std::remove(Path("filler").c_str()); }
  bool MakeReadOnly() {
    return mount("tmpfs", dir_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  }

 private:
  std::string dir_, why_;
  bool mounted_ = false;
};

// Counts the error and warning lines the store writes.
struct LogWatch {
  std::vector<std::string> lines;
  Log::Sink old;
  LogWatch() {
    old = Log::SetSink([this](LogLevel l, const std::string& t) {
      if (l != LogLevel::Info) lines.push_back(t);
    });
  }
  ~LogWatch() { Log::SetSink(old); }
  int Count(const std::string& part) const {
    int n = 0;
    for (auto& l : lines) n += l.find(part) != std::string::npos;
    return n;
  }
};

TEST(HostileStore, AFullDiskKeepsChangesInMemorySaysSoOnceAndSavesWhenSpaceReturns) {
  SmallDisk disk(256);
  if (!disk.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here: " << disk.why();
  std::string problem;
  auto store = SqliteStore::Open(disk.Path("keyhole.db"), &problem);
  ASSERT_TRUE(problem.empty()) << problem;
  store->SetInt("COINS", 120);
  ASSERT_TRUE(store->Flush());

  LogWatch log;
  disk.Fill();
  store->SetInt("COINS", 140);
  store->SetString("CollectedClues_Level_2", std::string(20000, '7'));  // needs new pages
  EXPECT_FALSE(store->Flush());
  EXPECT_FALSE(store->Flush());
  EXPECT_FALSE(store->Flush());
  EXPECT_TRUE(store->savesFailing());
  EXPECT_TRUE(store->dirty()) << "the changes wait for the next try";
  EXPECT_EQ(store->GetInt("COINS"), 140) << "play reads what it wrote";
  EXPECT_EQ(log.Count("could not write"), 1) << "said once, not at every try";
  {
    // What was stored before the disk filled is all there, untouched.
    std::string p;
    auto reader = SqliteStore::Open(disk.Path("keyhole.db"), &p);
    EXPECT_EQ(reader->GetInt("COINS"), 120);
  }

  disk.Free();
  EXPECT_TRUE(store->Flush());
  EXPECT_FALSE(store->savesFailing());
  EXPECT_EQ(log.Count("saved again"), 1);
  store.reset();
  auto again = SqliteStore::Open(disk.Path("keyhole.db"), &problem);
  EXPECT_EQ(again->GetInt("COINS"), 140);
  EXPECT_EQ(again->GetString("CollectedClues_Level_2").size(), 20000u);
}

// Win level 1 with the developer key (each win pays its reward) and take Next. Every run plays
// level 1 (--level 1), so each adds the same reward to the coins.
const char* kWin =
    "wait 1.5\n"
    "tap 360 640\n"
    "key c\n"
    "wait 4.5\n"
    "expect state Levelwin\n"
    "click NextButton\n"
    "wait 3\n"
    "report\n";

TEST(HostileStore, TheGamePlaysOnThroughAFullDiskAndLosesNothingStored) {
  SmallDisk disk(384);
  if (!disk.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here: " << disk.why();
  KeyholeRun run;
  run.WriteFile("win.txt", kWin);
  std::vector<std::string> play = {"--headless", "--dev-keys", "--level", "1", "--data-dir",
                                   disk.Path("data"), "--script", run.Path("win.txt")};
  auto first = run.Run(play, "", false);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  int coins = first.Report()["coins"];

  disk.Fill();
  auto full = run.Run(play, "", false);
  EXPECT_EQ(full.exitCode, 0) << full.err;
  int reward = int(full.Report()["coins"]) - coins;
  EXPECT_GT(reward, 0) << "play went on, the win paid, held in memory";
  size_t said = 0;
  for (size_t at = full.err.find("could not write"); at != std::string::npos;
       at = full.err.find("could not write", at + 1))
    ++said;
  EXPECT_EQ(said, 1u) << full.err;

  disk.Free();
  auto after = run.Run({"--headless", "--frames", "5", "--data-dir", disk.Path("data"), "--report", "-"},
                       "", false);
  EXPECT_EQ(after.exitCode, 0) << after.err;
  EXPECT_EQ(after.Report()["coins"], coins) << "what was stored before the disk filled is kept";
}

TEST(HostileStore, AReadOnlyDataFolderIsPlayedFromAndLeftAlone) {
  SmallDisk disk(256);
  if (!disk.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here: " << disk.why();
  KeyholeRun run;
  run.WriteFile("win.txt", kWin);
  // XDG_DATA_HOME points the default data folder at the small disk.
  std::vector<std::string> env = {"XDG_DATA_HOME=" + disk.Path("home")};
  std::vector<std::string> play = {"--headless", "--dev-keys", "--level", "1", "--script", run.Path("win.txt")};
  auto first = run.Run(play, "", false, env);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  int coins = first.Report()["coins"];
  std::string db = disk.Path("home/keyhole/keyhole.db");
  ASSERT_TRUE(fs::exists(db));
  auto before = fs::file_size(db);
  ASSERT_TRUE(disk.MakeReadOnly());

  auto ro = run.Run(play, "", false, env);
  EXPECT_EQ(ro.exitCode, 0) << ro.err;
  EXPECT_NE(ro.err.find("cannot be written"), std::string::npos) << ro.err;
  EXPECT_NE(ro.err.find("playing from the values stored in it"), std::string::npos) << ro.err;
  EXPECT_GT(ro.Report()["coins"], coins) << "it started from the stored coins and won more";
  EXPECT_FALSE(fs::exists(db + ".corrupt-1")) << "a store that cannot be written is not damaged";
  EXPECT_EQ(fs::file_size(db), before);
}

TEST(HostileStore, ADefaultDataFolderThatCannotBeMadeStillPlaysButANamedOneIsRefused) {
  KeyholeRun run;
  run.WriteFile("blocker", "a file where the data folder would go");
  std::vector<std::string> env = {"XDG_DATA_HOME=" + run.Path("blocker")};
  auto r = run.Run({"--headless", "--frames", "30", "--report", "-"}, "", false, env);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("cannot use the data folder"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("playing from the defaults"), std::string::npos) << r.err;
  EXPECT_EQ(r.Report()["savedLevel"], 1);

  auto named = run.Run({"--headless", "--frames", "30", "--data-dir", run.Path("blocker/data")}, "", false);
  EXPECT_EQ(named.exitCode, 2);
  EXPECT_NE(named.err.find("cannot use the data folder"), std::string::npos) << named.err;
}

TEST(HostileStore, ASecondCopyOnTheSameFolderReadsButNeverWrites) {
  KeyholeRun run;
  std::string problem;
  auto first = SqliteStore::Open(run.Path("keyhole.db"), &problem);
  ASSERT_TRUE(problem.empty()) << problem;
  first->SetInt("LEVEL_NUM", 4);
  ASSERT_TRUE(first->Flush());

  auto second = SqliteStore::Open(run.Path("keyhole.db"), &problem);
  EXPECT_TRUE(second->readOnly());
  EXPECT_NE(problem.find("in use by another copy of the game"), std::string::npos) << problem;
  EXPECT_EQ(second->GetInt("LEVEL_NUM"), 4) << "it plays from a copy of what is stored";
  second->SetInt("LEVEL_NUM", 9);
  EXPECT_FALSE(second->Flush());
  second.reset();
  first.reset();
  auto reopened = SqliteStore::Open(run.Path("keyhole.db"), &problem);
  EXPECT_FALSE(reopened->readOnly()) << "the lock goes with the copy that held it";
  EXPECT_EQ(reopened->GetInt("LEVEL_NUM"), 4);
}

TEST(HostileStore, TheGameRunAsASecondCopyPlaysAndLeavesTheStoreAsItWas) {
  KeyholeRun run;
  std::string problem;
  auto holder = SqliteStore::Open(run.Path("keyhole.db"), &problem);
  holder->SetInt("LEVEL_NUM", 2);
  holder->SetInt("COINS", 77);
  ASSERT_TRUE(holder->Flush());
  run.WriteFile("win.txt", kWin);
  auto r = run.Run({"--headless", "--dev-keys", "--level", "1", "--script", run.Path("win.txt")});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("in use by another copy of the game"), std::string::npos) << r.err;
  EXPECT_GT(r.Report()["coins"], 77) << "it played on from the stored coins";
  holder.reset();
  auto after = SqliteStore::Open(run.Path("keyhole.db"), &problem);
  EXPECT_EQ(after->GetInt("LEVEL_NUM"), 2);
  EXPECT_EQ(after->GetInt("COINS"), 77);
}

}  // namespace
}  // namespace kh
