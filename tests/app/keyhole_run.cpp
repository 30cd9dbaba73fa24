/*
 * Runs the keyhole binary through the shell and hands back its exit code and output. Each object
 * owns one temporary folder, which holds the scripts, the store and the redirected streams, and is
 * deleted with the object. Runs on one object share that folder, so a later run sees what an
 * earlier one saved; the stream files are overwritten, but each RunResult keeps its own copy.
 */
#include "tests/app/keyhole_run.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace kh::testing {
namespace {

// Closes the quotes around each single quote and escapes it alone: it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

nlohmann::json RunResult::Report() const {
  // The report is the last JSON object printed at the start of a line; other lines may precede it.
  size_t start = out.size();
  // Searches backwards for a brace that opens a line; braces of nested objects follow a key or an
  // indent and are passed over.
  while (start > 0) {
    start = out.rfind("{\n", start - 1);
    if (start == std::string::npos) return nullptr;
    if (start == 0 || out[start - 1] == '\n') break;
  }
  if (start >= out.size()) return nullptr;
  return nlohmann::json::parse(out.substr(start), nullptr, false);
}

KeyholeRun::KeyholeRun() {
  char pattern[] = "/tmp/keyhole-test-XXXXXX";
  const char* made = mkdtemp(pattern);
  dataDir_ = made ? made : "/tmp/keyhole-test-fallback";
}

KeyholeRun::~KeyholeRun() {
  std::error_code ec;
  std::filesystem::remove_all(dataDir_, ec);
}

void KeyholeRun::WriteFile(const std::string& name, const std::string& text) const {
  std::ofstream(Path(name), std::ios::binary) << text;
}

RunResult KeyholeRun::Run(const std::vector<std::string>& args, const std::string& input, bool withDataDir,
                          const std::vector<std::string>& env) const {
  std::string in = Path(".stdin"), out = Path(".stdout"), err = Path(".stderr");
  WriteFile(".stdin", input);
  std::string cmd;
  for (const std::string& e : env) {
    // Each entry must contain '=': the name stays unquoted, or the shell would not take it as an
    // assignment.
    size_t eq = e.find('=');
    cmd += e.substr(0, eq + 1) + Quote(e.substr(eq + 1)) + " ";
  }
  cmd += Quote(KEYHOLE_BINARY);
  if (withDataDir) cmd += " --data-dir " + Quote(dataDir_);
  for (const std::string& a : args) cmd += " " + Quote(a);
  cmd += " <" + Quote(in) + " >" + Quote(out) + " 2>" + Quote(err);
  int status = std::system(cmd.c_str());
  RunResult r;
  // Death by a signal gives 128 plus its number, such as 139 for signal 11, as shells report it.
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  r.out = ReadAll(out);
  r.err = ReadAll(err);
  return r;
}

}  // namespace kh::testing
