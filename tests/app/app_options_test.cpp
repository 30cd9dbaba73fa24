// The command line: good options land in AppOptions, bad ones are refused with exit code 2 and
// a message that names the problem.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/app_options.h"

namespace kh {
namespace {

// Feeds short argument lists to AppOptions::Parse and checks what comes back: the options, an
// optional exit code and a message. ParseArgs supplies the program name, so a list holds just what
// a user would type after it. An unset exit code means the run may go on, while a set one ends it,
// with 0 for help and 2 for bad usage. The last test also changes XDG_DATA_HOME, which belongs to
// the whole process.
AppOptions::Parsed ParseArgs(std::vector<std::string> args) {
  args.insert(args.begin(), "keyhole");
  std::vector<const char*> argv;
  // These pointers reach into the strings of args, so the program name has to be inserted first: a
  // later insert would move the strings and leave argv dangling.
  for (const std::string& a : args) argv.push_back(a.c_str());
  return AppOptions::Parse(int(argv.size()), argv.data());
}

TEST(AppOptions, ReadsEveryOption) {
  auto p = ParseArgs({"--data-dir", "/tmp/d", "--headless", "--frames", "200", "--level", "3", "--seed", "42",
                      "--report", "-", "--dev-keys", "--screenshot-dir", "shots", "--width", "540",
                      "--height", "960", "--autoplay", "--autoplay-levels", "2"});
  ASSERT_FALSE(p.exitCode) << p.message;
  const AppOptions& o = p.options;
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 200);
  EXPECT_EQ(o.level, 3);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.report, "-");
  EXPECT_TRUE(o.devKeys);
  EXPECT_TRUE(o.autoplay);
  EXPECT_EQ(o.autoplayLevels, 2);
  EXPECT_EQ(o.screenshotDir, "shots");
  EXPECT_EQ(o.width, 540);
  EXPECT_EQ(o.height, 960);
  EXPECT_TRUE(o.sizeGiven) << "a window of exactly that size, even past the display";
  // The flag stays false when neither side is given, and the next line shows that one side alone
  // is enough to set it.
  EXPECT_FALSE(ParseArgs({"--headless", "--frames", "1"}).options.sizeGiven);
  EXPECT_TRUE(ParseArgs({"--headless", "--frames", "1", "--height", "900"}).options.sizeGiven);
}

TEST(AppOptions, HelpExitsZeroWithTheOptions) {
  auto p = ParseArgs({"--help"});
  ASSERT_TRUE(p.exitCode);
  EXPECT_EQ(*p.exitCode, 0);
  for (const char* option : {"--data-dir", "--headless", "--frames", "--level", "--seed", "--script", "--report",
                             "--autoplay", "--dev-keys", "--check-content", "--demo", "--screenshot-dir"})
    EXPECT_NE(p.message.find(option), std::string::npos) << option;
}

TEST(AppOptions, RefusesBadUsageWithExitTwo) {
  struct Case {
    std::vector<std::string> args;
    const char* mentions;
  };
  // The number with twenty digits doesn't fit in 64 bits, yet it must be reported as out of range
  // and not as a malformed number.
  const std::vector<Case> cases = {
      {{"--fly"}, "--fly"},
      {{"--frames", "many"}, "--frames: 'many' is not a whole number (1 to 1000000000)"},
      {{"--frames", "0"}, "--frames: 0 is out of range (1 to 1000000000)"},
      {{"--frames", "99999999999999999999"}, "--frames: 99999999999999999999 is out of range"},
      {{"--level", "0"}, "--level: 0 is out of range"},
      {{"--level", "-2"}, "--level: -2 is out of range"},
      {{"--level", "2.5"}, "--level: '2.5' is not a whole number"},
      {{"--width", "10"}, "--width: 10 is out of range (64 to 8192)"},
      {{"--height", ""}, "--height: '' is not a whole number"},
      {{"--seed"}, "--seed"},
      {{"--autoplay-levels", "2"}, "--autoplay"},
      {{"--headless"}, "--frames, --script or --autoplay"},
      {{"--autoplay", "--script", "a.txt"}, "choose one"},
      {{"--catalogue", "rooms.json", "--record", "run.jsonl"}, "no --catalogue"},
  };
  for (const Case& c : cases) {
    auto p = ParseArgs(c.args);
    // Stops before the dereference below, which is undefined on an empty optional.
    ASSERT_TRUE(p.exitCode) << c.args[0];
    EXPECT_EQ(*p.exitCode, 2) << c.args[0];
    EXPECT_NE(p.message.find(c.mentions), std::string::npos) << p.message;
  }
}

TEST(AppOptions, DataFolderDefaultsUnderTheUsersDataHome) {
  // Copied into a string because the setenv below may invalidate the pointer that getenv returns.
  std::string savedXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
  setenv("XDG_DATA_HOME", "/tmp/xdg-data", 1);
  EXPECT_EQ(ParseArgs({"--headless", "--frames", "1"}).options.dataDir, "/tmp/xdg-data/keyhole");
  unsetenv("XDG_DATA_HOME");
  std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  if (!home.empty()) {
    EXPECT_EQ(AppOptions::DefaultDataDir(), home + "/.local/share/keyhole");
  }
  if (!savedXdg.empty()) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
}

}  // namespace
}  // namespace kh
