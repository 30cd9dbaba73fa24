// The start-up trace: what the game writes about its own start, and what the bench reads back.
#include "app/diagnostics/startup_trace.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/app/keyhole_run.h"

namespace kh {
namespace {

TEST(StartupTrace, ReadsBackWhatItWrote) {
  std::vector<StartupTrace::Step> steps = {{"window and GL context", 1234567, 60000},
                                           {"first frame drawn", 9876543210, 140000}};
  std::string text =
      StartupTrace::Encode(steps, 150000) + "X something else\nM not-a-number oops\n";
  StartupTrace::Parsed parsed = StartupTrace::Parse(text);
  ASSERT_EQ(parsed.steps.size(), 2u);
  EXPECT_EQ(parsed.steps[0].what, "window and GL context");
  EXPECT_EQ(parsed.steps[0].atNs, 1234567);
  EXPECT_EQ(parsed.steps[1].what, "first frame drawn");
  EXPECT_EQ(parsed.steps[1].atNs, 9876543210);
  EXPECT_EQ(parsed.steps[1].peakKb, 140000);
  EXPECT_EQ(parsed.peakKb, 150000);
}

// The real program marks every step of its start, in order, the work done on workers before the
// scene waits for it, and the first frame last.
TEST(StartupTrace, TheGameTracesItsStartToTheFirstFrame) {
  testing::KeyholeRun run;
  auto r = run.Run({"--headless", "--frames", "2"}, "", true, {"KEYHOLE_STARTUP_TRACE_FD=1"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  StartupTrace::Parsed parsed = StartupTrace::Parse(r.out);
  auto at = [&](const std::string& what) -> std::int64_t {
    for (const StartupTrace::Step& s : parsed.steps)
      if (s.what == what) return s.atNs;
    ADD_FAILURE() << "no step '" << what << "' in\n" << r.out;
    return -1;
  };
  const char* inOrder[] = {
      "program loaded",    "command line read", "levels read and checked",
      "save store opened", "headless engine",   "waited for sounds and sprites",
      "scene built",       "first frame drawn"};
  for (size_t i = 1; i < std::size(inOrder); ++i)
    EXPECT_LE(at(inOrder[i - 1]), at(inOrder[i])) << inOrder[i - 1] << " then " << inOrder[i];
  for (const char* worker : {"sounds synthesised (on a worker)", "UI sprites drawn (on a worker)"})
    EXPECT_LE(at(worker), at("waited for sounds and sprites")) << worker;
  EXPECT_EQ(parsed.steps.back().what, "first frame drawn") << "written once, at the first frame";
  EXPECT_GT(parsed.peakKb, 0);
}

}  // namespace
}  // namespace kh
