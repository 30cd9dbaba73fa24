// Every shape of damaged save store, met by the real game: a file that is not a store (cut
// short, random bytes, another program's database) is kept aside byte for byte and the game
// starts from the defaults; a store of the right shape holding wrong or absurd values (negative
// coins, level 0 or 2^31-1, clue strings of garbage or a million commas, huge set indexes, values
// of the wrong type) is played as it is, and every stored number the game uses to pick or index
// something is checked first. Each case plays a level to a win (developer keys), moves on to the
// next level; the cases that touch what play reads then let the bot play on.
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/store/sqlite_store.h"
#include "tests/app/keyhole_run.h"

namespace kh {
namespace {

namespace fs = std::filesystem;
using testing::KeyholeRun;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A valid store holding `values`, made through the store itself.
void MakeStore(const std::string& path, const std::function<void(KeyValueStore&)>& fill) {
  std::string problem;
  auto store = SqliteStore::Open(path, &problem);
  ASSERT_TRUE(problem.empty()) << problem;
  fill(*store);
  ASSERT_TRUE(store->Flush());
}

void Sql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* msg = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &msg);
  EXPECT_EQ(rc, SQLITE_OK) << (msg ? msg : "");
  sqlite3_free(msg);
  sqlite3_close(db);
}

// The store file of a played game, for cutting short.
std::string PlayedStoreBytes() {
  KeyholeRun run;
  MakeStore(run.Path("keyhole.db"), [](KeyValueStore& s) {
    s.SetInt("LEVEL_NUM", 3);
    s.SetInt("COINS", 250);
    s.SetString("CollectedClues_Level_3", std::string(6000, '1'));
  });
  return ReadFile(run.Path("keyhole.db"));
}

// Buy time after a fail, win the level with the developer key and take Next. A level but the
// first starts on the home page: the developer keys work there too.
const char* kWinAndGoOn =
    "wait 1.5\n"
    "tap 360 640\n"
    "key f\n"
    "wait 0.7\n"
    "expect state Levelfail\n"
    "click PlayOnButton\n"
    "wait 3\n"
    "key c\n"
    "wait 4.5\n"
    "expect state Levelwin\n"
    "click NextButton\n"
    "wait 3\n"
    "report\n";

// Returns the level number stored after the win.
long long PlaysThrough(KeyholeRun& run, const std::string& what, bool bot = true) {
  run.WriteFile("win.txt", kWinAndGoOn);
  auto r = run.Run({"--headless", "--dev-keys", "--script", run.Path("win.txt")});
  EXPECT_EQ(r.exitCode, 0) << what << "\n" << r.err.substr(0, 2000);
  nlohmann::json report = r.Report();
  if (!report.is_object()) {
    ADD_FAILURE() << what << ": no report";
    return 0;
  }
  EXPECT_GE(report["level"].get<long long>(), 1) << what;
  long long saved = report["savedLevel"].get<long long>();
  EXPECT_GE(saved, 1) << what;

  if (!bot) return saved;
  // The bot plays on from whatever the scripted run left.
  auto bot = run.Run({"--headless", "--autoplay", "--frames", "1500", "--report", "-"});
  EXPECT_EQ(bot.exitCode, 0) << what << " (bot)\n" << bot.err.substr(0, 2000);
  nlohmann::json after = bot.Report();
  EXPECT_TRUE(after.is_object()) << what;
  if (after.is_object()) {
    EXPECT_NE(after["state"], "None") << what << ": the level never started";
  }
  return saved;
}

TEST(BadStore, UnreadableFilesAreKeptAsideAndTheGameStartsFresh) {
  std::mt19937 rng(7);
  std::string noise(8192, '\0');
  for (char& c : noise) c = char(rng());
  std::string played = PlayedStoreBytes();
  ASSERT_GT(played.size(), 8192u);

  struct Case {
    const char* name;
    std::function<void(const std::string& path)> make;
  };
  std::vector<Case> cases = {
      {"cut short inside the first page", [&](const std::string& p) { WriteFileBytes(p, played.substr(0, 1500)); }},
      {"cut short after the header", [&](const std::string& p) { WriteFileBytes(p, played.substr(0, 5000)); }},
      {"random bytes", [&](const std::string& p) { WriteFileBytes(p, noise); }},
      {"a database header then noise",
       [&](const std::string& p) { WriteFileBytes(p, played.substr(0, 100) + noise); }},
      {"another program's database",
       [&](const std::string& p) { Sql(p, "CREATE TABLE accounts (id INTEGER, owner TEXT); INSERT INTO accounts VALUES (1, 'x');"); }},
      {"a prefs table of another shape",
       [&](const std::string& p) { Sql(p, "CREATE TABLE prefs (name TEXT, data BLOB); INSERT INTO prefs VALUES ('COINS', x'00');"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeyholeRun run;
    c.make(run.Path("keyhole.db"));
    std::string bad = ReadFile(run.Path("keyhole.db"));
    run.WriteFile("win.txt", kWinAndGoOn);
    auto r = run.Run({"--headless", "--dev-keys", "--script", run.Path("win.txt")});
    EXPECT_EQ(r.exitCode, 0) << r.err.substr(0, 2000);
    EXPECT_NE(r.err.find("could not be read"), std::string::npos) << r.err.substr(0, 2000);
    EXPECT_EQ(ReadFile(run.Path("keyhole.db.corrupt-1")), bad) << "the unreadable file was not kept as it was";
    nlohmann::json report = r.Report();
    ASSERT_TRUE(report.is_object());
    // Started from the defaults, then won level 1 and went on to level 2.
    EXPECT_EQ(report["savedLevel"], 2);
    // The fresh store is a good one: the next run reads it without complaint.
    auto again = run.Run({"--headless", "--frames", "5", "--report", "-"});
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.err.find("could not be read"), std::string::npos) << again.err.substr(0, 2000);
    EXPECT_EQ(again.Report()["savedLevel"], 2);
    EXPECT_FALSE(fs::exists(run.Path("keyhole.db.corrupt-2")));
  }
}

TEST(BadStore, AbsurdValuesAreSurvivedAndNeverUsedUnchecked) {
  const std::string commas(1000000, ',');
  std::string digits;
  for (int i = 0; i < 100000; ++i) digits += std::to_string(i * 7919 % 100003) + ",";
  struct Case {
    const char* name;
    std::function<void(KeyValueStore&)> fill;
    long long levelAfterWin = 0;  // when it matters
    bool bot = false;             // the bot plays on after the scripted run
  };
  std::vector<Case> cases = {
      {"negative coins", [](KeyValueStore& s) { s.SetInt("COINS", -50); }},
      {"the lowest coins", [](KeyValueStore& s) { s.SetInt("COINS", INT_MIN); }},
      {"the highest coins", [](KeyValueStore& s) { s.SetInt("COINS", INT_MAX); }},
      {"level 0", [](KeyValueStore& s) { s.SetInt("LEVEL_NUM", 0); }, 2},
      {"a negative level", [](KeyValueStore& s) { s.SetInt("LEVEL_NUM", -7); }, 2, true},
      {"level 2^31-1", [](KeyValueStore& s) { s.SetInt("LEVEL_NUM", INT_MAX); }, 0, true},
      {"a level past the templates", [](KeyValueStore& s) { s.SetInt("LEVEL_NUM", 1000); }},
      {"a clue string of garbage",
       [](KeyValueStore& s) { s.SetString("CollectedClues_Level_1", "x,,-1,99999999999999,\xff\xfe,3,3,3, 2,+1,0x10,-2147483648"); }},
      // Fewer pieces than the level has clues, so the level restores them: indexes out of range,
      // repeated, and a set index past the sets.
      {"a short clue string out of range",
       [](KeyValueStore& s) {
         s.SetString("CollectedClues_Level_1", "-1,2147483647,x,3,3");
         s.SetInt("ChunkIndex_Level_1", 1000);
       }, 0, true},
      {"a short clue string of the first set", [](KeyValueStore& s) { s.SetString("CollectedClues_Level_1", "0,1,2"); }},
      {"a clue string of a million commas", [&](KeyValueStore& s) { s.SetString("CollectedClues_Level_1", commas); }, 0, true},
      {"a clue string of a hundred thousand indexes",
       [&](KeyValueStore& s) { s.SetString("CollectedClues_Level_1", digits); }},
      {"a clue string on level 2^31-1",
       [](KeyValueStore& s) {
         s.SetInt("LEVEL_NUM", INT_MAX);
         s.SetString("CollectedClues_Level_2147483647", "0,1,2");
       }},
      {"a huge set index", [](KeyValueStore& s) { s.SetInt("ChunkIndex_Level_1", INT_MAX); }},
      {"a negative set index", [](KeyValueStore& s) { s.SetInt("ChunkIndex_Level_1", -5); }},
      {"progress far out of range",
       [](KeyValueStore& s) {
         s.SetFloat("PROGRESS", 1e30f);
         s.SetInt("PROGRESS_INDEX", INT_MAX);
       }},
      {"negative progress",
       [](KeyValueStore& s) {
         s.SetFloat("PROGRESS", -4.0f);
         s.SetInt("PROGRESS_INDEX", INT_MIN);
       }},
      {"free hints out of range",
       [](KeyValueStore& s) {
         s.SetInt("FREE_HINTS", -3);
         s.SetInt("HINT_TUTORIAL_DONE", 1);
       }},
      {"too many free hints", [](KeyValueStore& s) { s.SetInt("FREE_HINTS", INT_MAX); }},
      {"settings that are not 0 or 1",
       [](KeyValueStore& s) {
         s.SetInt("SOUND", 7);
         s.SetInt("HAPTIC", -1);
         s.SetInt("LEVEL_UNLOCK_SHOWN_1", 99);
         s.SetInt("_onCoinFeature", INT_MAX);
       }},
      {"values of the wrong type",
       [](KeyValueStore& s) {
         s.SetString("COINS", "lots");
         s.SetString("LEVEL_NUM", "3");
         s.SetFloat("ChunkIndex_Level_1", 2.5f);
         s.SetInt("CollectedClues_Level_1", 12);
         s.SetString("PROGRESS", "half");
       }, 0, true},
      {"a ten megabyte string", [](KeyValueStore& s) { s.SetString("HAPTIC", std::string(10 << 20, 'z')); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeyholeRun run;
    MakeStore(run.Path("keyhole.db"), c.fill);
    long long level = PlaysThrough(run, c.name, c.bot);
    if (c.levelAfterWin) {
      EXPECT_EQ(level, c.levelAfterWin);
    }
    EXPECT_FALSE(fs::exists(run.Path("keyhole.db.corrupt-1"))) << "a readable store was set aside";
  }
}

TEST(BadStore, ValuesOfAForeignShapeInsideOurTableReadAsAbsent) {
  KeyholeRun run;
  MakeStore(run.Path("keyhole.db"), [](KeyValueStore& s) { s.SetInt("HAPTIC", 0); });
  // Rows the game never writes: a kind it does not know, text under the integer kind, a number
  // too big for 32 bits, a blob, a NULL value.
  Sql(run.Path("keyhole.db"),
      "INSERT OR REPLACE INTO prefs VALUES ('COINS', 0, 'lots');"
      "INSERT OR REPLACE INTO prefs VALUES ('LEVEL_NUM', 0, 1099511627776);"
      "INSERT OR REPLACE INTO prefs VALUES ('FREE_HINTS', 9, 4);"
      "INSERT OR REPLACE INTO prefs VALUES ('CollectedClues_Level_1', 2, x'00ff00');"
      "INSERT OR REPLACE INTO prefs VALUES ('PROGRESS', 1, NULL);"
      "INSERT OR REPLACE INTO prefs VALUES ('ChunkIndex_Level_1', -1, 3);");
  auto r = run.Run({"--headless", "--frames", "120", "--report", "-"});
  EXPECT_EQ(r.exitCode, 0) << r.err.substr(0, 2000);
  nlohmann::json report = r.Report();
  ASSERT_TRUE(report.is_object());
  EXPECT_EQ(report["coins"], 100);
  EXPECT_EQ(report["savedLevel"], 1);
  EXPECT_EQ(report["freeHints"], 0);
  EXPECT_EQ(report["haptics"], false);  // the one good row still counts
  EXPECT_FALSE(fs::exists(run.Path("keyhole.db.corrupt-1")));
  PlaysThrough(run, "foreign rows");
}

}  // namespace
}  // namespace kh
