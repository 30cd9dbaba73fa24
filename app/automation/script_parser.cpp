/*
 * Parses a script line by line into ScriptCommand values. Parse cuts the comment and outer spaces,
 * looks the first word up in kSyntax, and lets the row's Args value choose how the rest is read;
 * the number, key and range helpers reject values that do not fit the command. ParseFile only
 * fetches the text and hands it to Parse. Lines are handled as views into that text, and what a
 * command keeps is copied into strings, so the commands outlive it.
 */
#include "app/automation/script_parser.h"

#include <cctype>
#include <cmath>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "platform/core/input.h"

namespace kh {
namespace {

using Kind = ScriptCommand::Kind;

// What each command takes, for parsing and for the messages that explain a bad line.
struct Syntax {
  const char* word;
  Kind kind;
  enum class Args { Numbers, Name, File, OptionalFile, Key, Focus, Expect } args;
  int numberCount;    // for Numbers
  const char* usage;  // shown when the line is wrong
};

// One row per command. The runner indexes numbers by position without a size test, so each count
// here must agree with what it reads: drag uses numbers[0] to numbers[4], hence 5. A new kind also
// needs a case in the runner and in KindName.
constexpr Syntax kSyntax[] = {
    {"wait", Kind::Wait, Syntax::Args::Numbers, 1, "wait SECONDS"},
    {"frames", Kind::Frames, Syntax::Args::Numbers, 1, "frames N"},
    {"press", Kind::Press, Syntax::Args::Numbers, 2, "press X Y"},
    {"release", Kind::Release, Syntax::Args::Numbers, 2, "release X Y"},
    {"tap", Kind::Tap, Syntax::Args::Numbers, 2, "tap X Y"},
    {"tap-object", Kind::TapObject, Syntax::Args::Name, 0, "tap-object NAME"},
    {"drag", Kind::Drag, Syntax::Args::Numbers, 5, "drag X1 Y1 X2 Y2 SECONDS"},
    {"pinch", Kind::Pinch, Syntax::Args::Numbers, 5, "pinch X Y FROM_DISTANCE TO_DISTANCE SECONDS"},
    {"wheel", Kind::Wheel, Syntax::Args::Numbers, 1, "wheel DELTA"},
    {"key", Kind::Key, Syntax::Args::Key, 0, "key K (a letter or digit, space, escape, f1, f2, f3)"},
    {"focus", Kind::Focus, Syntax::Args::Focus, 0, "focus lost|gained"},
    {"click", Kind::Click, Syntax::Args::Name, 0, "click NAME"},
    {"screenshot", Kind::Screenshot, Syntax::Args::File, 0, "screenshot FILE"},
    {"report", Kind::Report, Syntax::Args::OptionalFile, 0, "report [FILE]"},
    {"expect", Kind::Expect, Syntax::Args::Expect, 0, "expect PATH VALUE"},
};

// The cast to unsigned char matters here and below: isspace is undefined for negative char values,
// which the bytes of UTF-8 names can have.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Cuts a trailing comment: a '#' that follows whitespace and is not inside double quotes.
std::string_view StripComment(std::string_view line) {
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (c == '"') quoted = !quoted;
    // The line click Door #2 is cut after Door, while click Door#2 keeps its name whole. Testing i
    // == 0 first keeps line[i - 1] from reading before the start.
    if (c == '#' && !quoted && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1]))))
      return line.substr(0, i);
  }
  return line;
}

std::vector<std::string_view> SplitWords(std::string_view s) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    size_t start = i;
    while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    if (i > start) words.push_back(s.substr(start, i - start));
  }
  return words;
}

// The copy is needed because strtod wants a terminated string. The whole word must be consumed, so
// 12px fails; 1e999 fails on errno, and nan and inf, which strtod accepts, fail on isfinite.
bool ParseNumber(std::string_view word, double& out) {
  std::string text(word);
  char* end = nullptr;
  // strtod sets errno on overflow but does not clear it, so an old value would reject a good
  // number.
  errno = 0;
  out = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size() && !text.empty() && errno == 0 && std::isfinite(out);
}

bool ParseKey(std::string_view word, int& key) {
  std::string w;
  for (char c : word) w += char(std::tolower(static_cast<unsigned char>(c)));
  // A single printable character is its own key code, after lower-casing: R gives the code of r.
  if (w.size() == 1 && std::isgraph(static_cast<unsigned char>(w[0]))) {
    key = w[0];
    return true;
  }
  if (w == "space") key = Keys::Space;
  else if (w == "escape" || w == "esc") key = Keys::Escape;
  else if (w == "f1") key = Keys::F1;
  else if (w == "f2") key = Keys::F2;
  else if (w == "f3") key = Keys::F3;
  else return false;
  return true;
}

// Range rules beyond "is a number", per command. Returns a message, empty when the values are fine.
std::string CheckNumbers(Kind kind, const std::vector<double>& n) {
  // The indexes are valid only because Parse has checked the count first.
  switch (kind) {
    case Kind::Wait:
      return n[0] < 0 ? "SECONDS must not be negative" : "";
    case Kind::Frames:
      if (n[0] < 0 || n[0] != std::floor(n[0])) return "N must be a whole number of frames, 0 or more";
      // The limit keeps the value inside long when the runner casts it.
      return n[0] > 1e9 ? "N is too large" : "";
    case Kind::Drag:
      return n[4] < 0 ? "SECONDS must not be negative" : "";
    case Kind::Pinch:
      if (n[2] <= 0 || n[3] <= 0) return "the finger distances must be above 0";
      return n[4] < 0 ? "SECONDS must not be negative" : "";
    default:
      return "";
  }
}

std::string Describe(const std::string& source, int line, const std::string& message) {
  return source + ":" + std::to_string(line) + ": " + message;
}

}  // namespace

ScriptParser::Result ScriptParser::Parse(std::string_view text, const std::string& source) {
  Result result;
  int lineNumber = 0;
  size_t pos = 0;
  // pos may equal the size, so empty text still passes through once as a blank line and gives a
  // successful result with no commands.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(pos, end - pos);
    pos = end + 1;
    // Counted before blank lines are skipped, so messages show the same line number as an editor.
    ++lineNumber;
    // Trimming also drops the carriage return of Windows line ends, which the binary read in
    // ParseFile leaves in.
    std::string_view line = Trim(StripComment(raw));
    if (line.empty()) {
      if (end == text.size()) break;
      continue;
    }

    size_t wordEnd = 0;
    while (wordEnd < line.size() && !std::isspace(static_cast<unsigned char>(line[wordEnd]))) ++wordEnd;
    std::string word(line.substr(0, wordEnd));
    std::string_view rest = Trim(line.substr(wordEnd));

    const Syntax* syntax = nullptr;
    for (const Syntax& s : kSyntax)
      if (word == s.word) syntax = &s;
    if (!syntax) {
      std::string known;
      for (const Syntax& s : kSyntax) known += std::string(known.empty() ? "" : ", ") + s.word;
      result.error = Describe(source, lineNumber, "unknown command '" + word + "' (expected one of: " + known + ")");
      return result;
    }

    ScriptCommand cmd;
    cmd.kind = syntax->kind;
    cmd.line = lineNumber;
    auto fail = [&](const std::string& why) {
      result.error = Describe(source, lineNumber, why + "; expected '" + syntax->usage + "'");
      result.commands.clear();
      return result;
    };
    std::vector<std::string_view> args = SplitWords(rest);

    switch (syntax->args) {
      case Syntax::Args::Numbers: {
        if (int(args.size()) != syntax->numberCount)
          return fail("'" + word + "' takes " + std::to_string(syntax->numberCount) + " number" +
                      (syntax->numberCount == 1 ? "" : "s") + ", got " + std::to_string(args.size()));
        for (std::string_view a : args) {
          double v = 0;
          if (!ParseNumber(a, v)) return fail("'" + std::string(a) + "' is not a number");
          cmd.numbers.push_back(v);
        }
        if (std::string why = CheckNumbers(cmd.kind, cmd.numbers); !why.empty()) return fail(why);
        break;
      }
      case Syntax::Args::Name:
        if (rest.empty()) return fail("'" + word + "' needs an object name");
        // The whole rest of the line, not just its first word, so click Play Button looks for an
        // object named Play Button.
        cmd.text = std::string(rest);
        break;
      case Syntax::Args::File:
        if (args.size() != 1) return fail("'" + word + "' needs one file name");
        cmd.text = std::string(args[0]);
        break;
      case Syntax::Args::OptionalFile:
        if (args.size() > 1) return fail("'" + word + "' takes at most one file name");
        if (!args.empty()) cmd.text = std::string(args[0]);
        break;
      case Syntax::Args::Key:
        if (args.size() != 1 || !ParseKey(args[0], cmd.key))
          return fail(args.empty() ? "'key' needs a key" : "unknown key '" + std::string(rest) + "'");
        cmd.text = std::string(args[0]);
        break;
      case Syntax::Args::Focus:
        if (args.size() != 1 || (args[0] != "lost" && args[0] != "gained"))
          return fail(args.empty() ? "'focus' needs lost or gained" : "'" + std::string(rest) + "' is neither lost nor gained");
        cmd.gained = args[0] == "gained";
        break;
      case Syntax::Args::Expect: {
        if (args.size() < 2) return fail("'expect' needs a path and a value");
        cmd.text = std::string(args[0]);
        // rest is trimmed, so it begins with the path, and the path's length is where the value
        // starts. Quotes and inner spaces are kept for ReportPath::Matches: in expect timer.text
        // "1 : 30" the value includes both quotes.
        cmd.value = std::string(Trim(rest.substr(args[0].size())));
        break;
      }
    }
    result.commands.push_back(std::move(cmd));
    if (end == text.size()) break;
  }
  return result;
}

ScriptParser::Result ScriptParser::ParseFile(const std::string& path) {
  std::string text;
  if (path == "-") {
    // Reads to the end of the input before parsing, so no command can run while the input is still
    // open.
    text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    return Parse(text, "standard input");
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Result r;
    r.error = "cannot read the script " + path + ": " + std::strerror(errno);
    return r;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) {
    Result r;
    r.error = "cannot read the script " + path;
    return r;
  }
  return Parse(buffer.str(), path);
}

}  // namespace kh
