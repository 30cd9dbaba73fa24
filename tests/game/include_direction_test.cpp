// Includes inside game/ run one way: the game controller sits on top and calls down, and the
// modules below it reach it only through the small interface in game/core. Only the controller's
// own folder and the scene assembly, which puts everything together, may include it; and the
// shared base in game/core includes nothing else of the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace kh {
namespace {

namespace fs = std::filesystem;

// Every "game/..." include of the game's sources whose folder is `from` (any folder when empty)
// and whose target matches `target`, as "file:line".
std::vector<std::string> Includes(const std::string& from, const std::regex& target,
                                  const std::vector<std::string>& exempt) {
  const fs::path game = fs::path(KEYHOLE_SOURCE_DIR) / "game";
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(game)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    const std::string module = fs::relative(entry.path(), game).begin()->string();
    if (!from.empty() && module != from) continue;
    if (std::find(exempt.begin(), exempt.end(), module) != exempt.end()) continue;
    std::ifstream in(entry.path());
    std::string line;
    for (int n = 1; std::getline(in, line); ++n)
      if (std::regex_search(line, target))
        found.push_back(fs::relative(entry.path(), game).string() + ":" + std::to_string(n));
  }
  return found;
}

TEST(IncludeDirection, NothingBelowTheGameControllerIncludesIt) {
  ASSERT_TRUE(fs::is_directory(fs::path(KEYHOLE_SOURCE_DIR) / "game"));
  const auto upward =
      Includes("", std::regex(R"(^\s*#\s*include\s*"game/flow/)"), {"flow", "scene"});
  EXPECT_TRUE(upward.empty()) << ::testing::PrintToString(upward);
}

TEST(IncludeDirection, TheSharedBaseIncludesNothingAboveIt) {
  const auto upward = Includes("core", std::regex(R"(^\s*#\s*include\s*"game/(?!core/))"), {});
  EXPECT_TRUE(upward.empty()) << ::testing::PrintToString(upward);
}

}  // namespace
}  // namespace kh
