// Events: order of listeners and changes made while an event is raised.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/event.h"
#include "platform/core/log.h"

namespace kh {
namespace {

// Checks when changes to an event's listeners and raises made inside a listener take effect, and
// how Log::Format fills numbered placeholders.
TEST(EventTest, ListenersRunInSubscriptionOrderAndMayChangeTheList) {
  Event<int> e;
  std::vector<std::string> calls;
  // Captured by reference, so the first listener sees the id assigned after it was added.
  ListenerId second = 0;
  e.Add([&](int v) {
    calls.push_back("a" + std::to_string(v));
    e.Remove(second);  // removed during the raise: not called in it
    e.Add([&](int w) { calls.push_back("late" + std::to_string(w)); });
  });
  second = e.Add([&](int) { calls.push_back("b"); });
  e.Raise(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1"}));
  calls.clear();
  e.Raise(2);
  EXPECT_EQ(calls[0], "a2");
  // The listener added in the first raise is first called here, behind the older one.
  EXPECT_EQ(calls[1], "late2");
}

TEST(EventTest, NestedRaiseIsAnnouncedInsideTheOuterOne) {
  Event<int, int> changed;
  std::vector<std::pair<int, int>> seen;
  changed.Add([&](int now, int) {
    if (now == 1) changed.Raise(2, 1);
  });
  changed.Add([&](int now, int old) { seen.emplace_back(now, old); });
  changed.Raise(1, 0);
  ASSERT_EQ(seen.size(), 2u);
  // The inner raise runs through every listener before the outer one reaches the second, so the
  // newer change is seen first.
  EXPECT_EQ(seen[0], std::make_pair(2, 1));
  EXPECT_EQ(seen[1], std::make_pair(1, 0));
}

TEST(LogTest, CompositePlaceholders) {
  struct Case {
    const char* format;
    std::string want;
  };
  Case cases[] = {{"Level {0} of {1}", "Level 3 of hotel"},
                  {"{1}{0}", "hotel3"},
                  {"{{0}} {0}", "{0} 3"},
                  {"missing {2}", "missing {2}"},
                  {"open {0", "open {0"}};
  // Doubled braces give plain ones; an index without an argument and an unclosed brace stay as
  // written.
  for (const Case& c : cases) EXPECT_EQ(Log::Format(c.format, 3, "hotel"), c.want) << c.format;
  EXPECT_EQ(Log::Format("{0}", true), "True");
}

}  // namespace
}  // namespace kh
