// The script language: every command parses to what the runner needs, and every bad line is
// refused with its line number and what was expected.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/automation/script_parser.h"
#include "platform/core/input.h"

namespace kh {
namespace {

using Kind = ScriptCommand::Kind;

// One line of script and the command fields it must produce. The text field takes the single
// argument of a command, be it an object name, a key, a file or a report path; value is filled by
// expect alone, and numbers keeps the arguments in the order written.
struct GoodCase {
  std::string line;
  Kind kind;
  std::vector<double> numbers;
  std::string text;
  std::string value;
};

// Each line is parsed as a script of its own. The less obvious rows fix rules: a coordinate may be
// negative or fractional, report may leave out its file, an expected value runs to the end of the
// line with its inner spaces kept, and leading blanks and a trailing comment are dropped.
TEST(ScriptParser, ParsesEveryCommand) {
  const std::vector<GoodCase> cases = {
      {"wait 1.5", Kind::Wait, {1.5}, "", ""},
      {"frames 12", Kind::Frames, {12}, "", ""},
      {"press 10 20", Kind::Press, {10, 20}, "", ""},
      {"release 10.5 -3", Kind::Release, {10.5, -3}, "", ""},
      {"tap 360 640", Kind::Tap, {360, 640}, "", ""},
      {"tap-object Red Teapot", Kind::TapObject, {}, "Red Teapot", ""},
      {"drag 100 200 300 400 0.5", Kind::Drag, {100, 200, 300, 400, 0.5}, "", ""},
      {"pinch 360 640 100 300 0.25", Kind::Pinch, {360, 640, 100, 300, 0.25}, "", ""},
      {"wheel -2", Kind::Wheel, {-2}, "", ""},
      {"key r", Kind::Key, {}, "r", ""},
      {"click NextButton", Kind::Click, {}, "NextButton", ""},
      {"screenshot shots/a.png", Kind::Screenshot, {}, "shots/a.png", ""},
      {"report", Kind::Report, {}, "", ""},
      {"report out.json", Kind::Report, {}, "out.json", ""},
      {"expect state Gameplay", Kind::Expect, {}, "state", "Gameplay"},
      {"expect timer.text 01:00", Kind::Expect, {}, "timer.text", "01:00"},
      {"expect rows.0.text Find  the   cup", Kind::Expect, {}, "rows.0.text", "Find  the   cup"},
      {"  tap 1 2   # trailing comment", Kind::Tap, {1, 2}, "", ""},
  };
  for (const GoodCase& c : cases) {
    SCOPED_TRACE(c.line);
    auto r = ScriptParser::Parse(c.line);
    ASSERT_TRUE(r.ok()) << r.error;
    // Guards the index below; a line must give exactly one command, not one per argument.
    ASSERT_EQ(r.commands.size(), 1u);
    const ScriptCommand& cmd = r.commands[0];
    EXPECT_EQ(cmd.kind, c.kind);
    EXPECT_EQ(cmd.numbers, c.numbers);
    EXPECT_EQ(cmd.text, c.text);
    EXPECT_EQ(cmd.value, c.value);
    EXPECT_EQ(cmd.line, 1);
  }
}

TEST(ScriptParser, ReadsKeysAndFocus) {
  auto r = ScriptParser::Parse("key R\nkey escape\nkey space\nkey F1\nfocus lost\nfocus gained\n");
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_EQ(r.commands.size(), 6u);
  // A capital letter is stored in lower case, the form in which Input::GetKeyDown('r') asks for
  // it.
  EXPECT_EQ(r.commands[0].key, 'r');
  EXPECT_EQ(r.commands[1].key, Keys::Escape);
  EXPECT_EQ(r.commands[2].key, Keys::Space);
  EXPECT_EQ(r.commands[3].key, Keys::F1);
  EXPECT_FALSE(r.commands[4].gained);
  EXPECT_TRUE(r.commands[5].gained);
}

TEST(ScriptParser, SkipsCommentsAndBlankLinesButCountsThem) {
  auto r = ScriptParser::Parse("# a script\n\n   \nwait 1\n  # indented comment\r\ntap 5 6\r\n");
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_EQ(r.commands.size(), 2u);
  EXPECT_EQ(r.commands[0].line, 4);
  EXPECT_EQ(r.commands[1].line, 6);
  EXPECT_EQ(r.commands[1].numbers, (std::vector<double>{5, 6}));
}

TEST(ScriptParser, KeepsAHashInsideAQuotedValue) {
  // Outside quotes a hash starts a comment. The quotes stay in the value here, and
  // ReportPath::Matches accepts a quoted expectation.
  auto r = ScriptParser::Parse("expect rows.0.text \"Room #1\"");
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.commands[0].value, "\"Room #1\"");
}

struct BadCase {
  std::string script;
  int line;
  std::string mentions;  // a piece of the message that says what was expected
};

TEST(ScriptParser, RefusesBadLinesNamingLineAndExpectation) {
  const std::vector<BadCase> cases = {
      {"jump 1 2", 1, "unknown command 'jump'"},
      {"wait 1\nwait", 2, "wait SECONDS"},
      {"wait soon", 1, "'soon' is not a number"},
      {"wait -1", 1, "must not be negative"},
      {"frames 2.5", 1, "whole number"},
      {"\n\ntap 10", 3, "tap X Y"},
      {"press 1 2 3", 1, "press X Y"},
      {"release x 2", 1, "not a number"},
      {"drag 1 2 3 4", 1, "drag X1 Y1 X2 Y2 SECONDS"},
      {"drag 1 2 3 4 -1", 1, "must not be negative"},
      {"pinch 1 2 0 100 1", 1, "above 0"},
      {"pinch 1 2 3", 1, "pinch X Y FROM_DISTANCE TO_DISTANCE SECONDS"},
      {"wheel", 1, "wheel DELTA"},
      {"wheel nan", 1, "not a number"},
      {"key", 1, "key K"},
      {"key ctrl", 1, "unknown key 'ctrl'"},
      {"focus away", 1, "focus lost|gained"},
      {"tap-object", 1, "tap-object NAME"},
      {"click", 1, "click NAME"},
      {"screenshot", 1, "screenshot FILE"},
      {"report a b", 1, "report [FILE]"},
      {"expect state", 1, "expect PATH VALUE"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.script);
    auto r = ScriptParser::Parse(c.script, "play.txt");
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.commands.empty());
    EXPECT_NE(r.error.find("play.txt:" + std::to_string(c.line) + ":"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
  }
}

TEST(ScriptParser, NamesAFileItCannotRead) {
  auto r = ScriptParser::ParseFile("/nonexistent/folder/play.txt");
  EXPECT_FALSE(r.ok());
  EXPECT_NE(r.error.find("/nonexistent/folder/play.txt"), std::string::npos) << r.error;
}

}  // namespace
}  // namespace kh
