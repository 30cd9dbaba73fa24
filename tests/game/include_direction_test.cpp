// Includes inside game/ run one way: the game controller sits on top and calls down, and the
// modules below it reach it only through the small interface in game/core. Only the controller's
// own folder and the scene assembly, which puts everything together, may include it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace kh {
namespace {

namespace fs = std::filesystem;

TEST(IncludeDirection, NothingBelowTheGameControllerIncludesIt) {
  const fs::path game = fs::path(KEYHOLE_SOURCE_DIR) / "game";
  ASSERT_TRUE(fs::is_directory(game)) << game;
  const std::regex include(R"(^\s*#\s*include\s*"game/flow/)");
  std::vector<std::string> upward;
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(game)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    ++files;
    const std::string module = fs::relative(entry.path(), game).begin()->string();
    if (module == "flow" || module == "scene") continue;
    std::ifstream in(entry.path());
    std::string line;
    for (int n = 1; std::getline(in, line); ++n)
      if (std::regex_search(line, include))
        upward.push_back(fs::relative(entry.path(), game).string() + ":" + std::to_string(n));
  }
  EXPECT_GT(files, 0);
  EXPECT_TRUE(upward.empty()) << ::testing::PrintToString(upward);
}

}  // namespace
}  // namespace kh
