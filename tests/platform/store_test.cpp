// The key-value store on SQLite: round trips, typed reads, and files it cannot read.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "platform/store/sqlite_store.h"

namespace kh {
namespace {

namespace fs = std::filesystem;

// Gives each test an empty directory of its own and the path of a database not yet created in it.
// Tests open a SqliteStore on that path, let it go out of scope to close it, and open it again to
// see what reached the disk. Some write to the file directly, as raw bytes or through SQLite, to
// see how the store takes content it didn't write.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep tests running at the same time apart. The directory is removed
    // first in case an earlier run left one behind.
    dir = fs::temp_directory_path() / ("keyhole-store-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    path = (dir / "keyhole.db").string();
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
  std::string path;
};

TEST_F(StoreTest, ValuesSurviveAReopenOnlyOnceFlushed) {
  {
    std::string problem;
    auto s = SqliteStore::Open(path, &problem);
    EXPECT_TRUE(problem.empty()) << problem;
    s->SetInt("COINS", 125);
    s->SetFloat("PROGRESS", 0.5f);
    s->SetString("CollectedClues_Level_3", "0,2,5");
    ASSERT_TRUE(s->Flush());
    // Changed after the flush, so these two reach the file only when the store is destroyed at the
    // end of the scope.
    s->SetInt("LEVEL_NUM", 4);
    s->DeleteKey("PROGRESS");
    // Destruction flushes too.
  }
  auto s = SqliteStore::Open(path, nullptr);
  // The default of 100 differs from the stored 125, so a lost value can't pass for a saved one.
  EXPECT_EQ(s->GetInt("COINS", 100), 125);
  EXPECT_EQ(s->GetInt("LEVEL_NUM", 1), 4);
  EXPECT_FALSE(s->HasKey("PROGRESS"));
  EXPECT_EQ(s->GetString("CollectedClues_Level_3"), "0,2,5");
}

TEST_F(StoreTest, AValueReadWithTheWrongTypeReadsAsTheDefault) {
  auto s = SqliteStore::Open(path, nullptr);
  s->SetString("COINS", "lots");
  EXPECT_EQ(s->GetInt("COINS", 100), 100);
  EXPECT_FLOAT_EQ(s->GetFloat("COINS", 0.25f), 0.25f);
  // The failed typed reads must leave the stored text as it was.
  EXPECT_EQ(s->GetString("COINS"), "lots");
}

TEST_F(StoreTest, UnreadableFilesAreKeptAsideAndTheStoreStartsEmpty) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
  };
  Case cases[] = {
      {"random bytes",
       [](const std::string& p) {
         std::ofstream f(p, std::ios::binary);
         // Computed rather than random, so the file is the same on each run.
         for (int i = 0; i < 4096; ++i) f.put(char((i * 7919) & 0xff));
       }},
      {"truncated database",
       [this](const std::string& p) {
         {
           // The inner scope closes the store before the file is cut. Its values alone come to
           // 20000 bytes, so 1500 leaves only the beginning of a database.
           auto s = SqliteStore::Open(p, nullptr);
           for (int i = 0; i < 200; ++i) s->SetString("k" + std::to_string(i), std::string(100, 'x'));
         }
         fs::resize_file(p, 1500);
         (void)this;
       }},
      {"foreign database",
       [](const std::string& p) {
         // A valid SQLite file, but with a table that isn't the store's, so being readable by
         // SQLite isn't enough to be accepted.
         sqlite3* db = nullptr;
         sqlite3_open(p.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE songs (title TEXT); INSERT INTO songs VALUES ('x');", nullptr, nullptr, nullptr);
         sqlite3_close(db);
       }},
  };
  for (const Case& c : cases) {
    // Clears what the previous case left, including the file it set aside.
    fs::remove_all(dir);
    fs::create_directories(dir);
    c.make(path);
    std::string problem;
    auto s = SqliteStore::Open(path, &problem);
    EXPECT_FALSE(problem.empty()) << c.name;
    EXPECT_FALSE(s->keptAside().empty()) << c.name;
    EXPECT_TRUE(fs::exists(s->keptAside())) << c.name;
    EXPECT_EQ(s->GetInt("COINS", 100), 100) << c.name;
    s->SetInt("COINS", 7);
    EXPECT_TRUE(s->Flush()) << c.name << ": the fresh store must be writable";
  }
}

TEST_F(StoreTest, OutOfRangeAndForeignShapedRowsReadAsAbsent) {
  {
    // Creates the prefs table that the raw inserts below need, and one good row.
    auto s = SqliteStore::Open(path, nullptr);
    s->SetInt("LEVEL_NUM", 3);
  }
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  // The first value is beyond 2147483647, the largest 32-bit int; the second row holds text where
  // its tag goes with a number; the third carries the tag 7.
  sqlite3_exec(db,
               "INSERT INTO prefs VALUES ('COINS', 0, 99999999999);"
               "INSERT INTO prefs VALUES ('PROGRESS', 1, 'text');"
               "INSERT INTO prefs VALUES ('SOUND', 7, 1);",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
  auto s = SqliteStore::Open(path, nullptr);
  // The good row still reads, so a few bad rows don't cost the rest of the file.
  EXPECT_EQ(s->GetInt("LEVEL_NUM", 1), 3);
  EXPECT_FALSE(s->HasKey("COINS"));
  EXPECT_FALSE(s->HasKey("PROGRESS"));
  EXPECT_FALSE(s->HasKey("SOUND"));
}

}  // namespace
}  // namespace kh
