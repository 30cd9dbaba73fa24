// Paths into the report and how a script's expected value is compared with the game's.
#include <gtest/gtest.h>

#include "app/automation/report_path.h"

namespace kh {
namespace {

// Checks how a dotted path finds a value in a JSON report and how that value is compared with a
// script's text. Lookup walks this one constant step by step, and its mix of plain values, nested
// objects and a list serves both the found and the missing cases. The inner brace pairs become
// objects and the braces around them an array, so clues.1 and clues.Lamp reach the same entry.
const nlohmann::json kReport = {
    {"state", "Gameplay"},
    {"coins", 120},
    {"camera", {{"orthoSize", 6.5}}},
    {"timer", {{"text", "01:00"}}},
    {"clues", {{{"name", "Cup"}, {"found", true}}, {{"name", "Lamp"}, {"found", false}}}},
};

TEST(ReportPath, FollowsKeysIndexesNamesAndSize) {
  struct Case {
    const char* path;
    nlohmann::json want;
  };
  const Case cases[] = {
      {"state", "Gameplay"},         {"camera.orthoSize", 6.5}, {"clues.1.name", "Lamp"},
      {"clues.Lamp.found", false},   {"clues.size", 2},         {"timer.text", "01:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto v = ReportPath::Lookup(kReport, c.path);
    // The dereference below is undefined on an empty optional, so a failed lookup has to end the
    // test here.
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(*v, c.want);
  }
}

TEST(ReportPath, SaysWhichStepIsMissing) {
  struct Case {
    const char* path;
    const char* why;
  };
  const Case cases[] = {
      {"lives", "no 'lives'"},
      {"clues.2.found", "'clues' has 2 entries, no 2"},
      {"clues.Sofa", "no entry named 'Sofa'"},
      {"coins.value", "'coins' is a single value"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(ReportPath::Lookup(kReport, c.path, &why).has_value()) << c.path;
    EXPECT_NE(why.find(c.why), std::string::npos) << c.path << ": " << why;
  }
}

TEST(ReportPath, ComparesNumbersStringsAndBooleans) {
  EXPECT_TRUE(ReportPath::Matches(120, "120"));
  // Numbers match within a tolerance: 6.50001 is off by 0.00001 and passes, 6.6 is off by 0.1 and
  // does not.
  EXPECT_TRUE(ReportPath::Matches(6.50001, "6.5"));
  EXPECT_FALSE(ReportPath::Matches(6.6, "6.5"));
  EXPECT_TRUE(ReportPath::Matches("Gameplay", "Gameplay"));
  EXPECT_FALSE(ReportPath::Matches("Gameplay", "gameplay"));
  EXPECT_TRUE(ReportPath::Matches("01:00", "01:00"));
  EXPECT_TRUE(ReportPath::Matches("01:00", "\"01:00\""));
  EXPECT_TRUE(ReportPath::Matches("12", "12"));  // a label's text compared with a number-looking value
  EXPECT_TRUE(ReportPath::Matches(true, "true"));
  EXPECT_FALSE(ReportPath::Matches(true, "false"));
  EXPECT_FALSE(ReportPath::Matches(1, "true"));
}

}  // namespace
}  // namespace kh
