// A normal run says nothing but warnings and errors; --verbose and KEYHOLE_LOG=debug bring the
// game's information lines back.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/app/keyhole_run.h"

namespace kh {
namespace {

using testing::KeyholeRun;

// Counts only lines that begin with the tag: rfind with position 0 can match at the start alone,
// so "[info]" quoted inside a warning is not counted.
int InfoLines(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) n += line.rfind("[info]", 0) == 0 ? 1 : 0;
  return n;
}

TEST(QuietTerminal, ALevelPlayedByTheBotPrintsNoInformationUnlessAsked) {
  struct Case {
    const char* how;
    std::vector<std::string> extra;
    std::vector<std::string> env;
    bool chatty;
  };
  // Each case asks for information in one way only, by argument or by environment, so a failure
  // names the way that broke.
  const Case cases[] = {{"by default", {}, {}, false},
                        {"--verbose", {"--verbose"}, {}, true},
                        {"KEYHOLE_LOG=debug", {}, {"KEYHOLE_LOG=debug"}, true},
                        {"KEYHOLE_LOG=warning", {}, {"KEYHOLE_LOG=warning"}, false}};
  for (const Case& c : cases) {
    KeyholeRun run;
    std::vector<std::string> args = {"--headless", "--autoplay", "--level", "1"};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    auto r = run.Run(args, "", true, c.env);
    ASSERT_EQ(r.exitCode, 0) << c.how << ": " << r.err;
    if (c.chatty) {
      // A lower bound, not an exact count, so that adding or dropping a message does not break the
      // test.
      EXPECT_GT(InfoLines(r.err), 5) << c.how;
    } else {
      EXPECT_EQ(InfoLines(r.err), 0) << c.how << ":\n" << r.err;
      // Looks for the word at any log level, which the count of information lines would miss.
      EXPECT_EQ(r.err.find("Spotlight"), std::string::npos) << c.how;
    }
  }
}

TEST(QuietTerminal, AnUnknownLevelNameIsSaidAndTheRunGoesOn) {
  KeyholeRun run;
  // The variable is set for this one process, so it does not leak into other tests.
  auto r = run.Run({"--headless", "--frames", "10"}, "", true, {"KEYHOLE_LOG=shouty"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("KEYHOLE_LOG=shouty is not a log level"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace kh
