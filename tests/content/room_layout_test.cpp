// The shipped room files are what content/levels/source/rooms.py writes: laid out again into a
// scratch folder, every file comes out byte for byte the same, and the script's own house rules
// (density, cover, sizes, variety, things to open) hold. A room edited by hand, or a script change
// not run, fails here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace kh {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(RoomLayout, ShippedRoomsAreWhatTheLayoutScriptWrites) {
  if (std::system("python3 --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
  const fs::path levels = fs::path(KEYHOLE_SOURCE_DIR) / "content" / "levels";
  const fs::path out = fs::temp_directory_path() / ("keyhole-rooms-" + std::to_string(::getpid()));
  fs::create_directories(out);
  const std::string cmd = "python3 '" + (levels / "source" / "rooms.py").string() + "' --out '" +
                          out.string() + "' >'" + (out / "log.txt").string() + "' 2>&1";
  const int status = std::system(cmd.c_str());
  EXPECT_EQ(status, 0) << ReadAll(out / "log.txt");
  int compared = 0;
  for (const auto& entry : fs::directory_iterator(levels)) {
    if (entry.path().extension() != ".json") continue;
    const fs::path written = out / entry.path().filename();
    ASSERT_TRUE(fs::exists(written)) << entry.path().filename() << " is not written by rooms.py";
    EXPECT_EQ(ReadAll(written), ReadAll(entry.path()))
        << entry.path().filename() << " differs from what rooms.py writes; run it again";
    ++compared;
  }
  EXPECT_GT(compared, 0);
  fs::remove_all(out);
}

}  // namespace
}  // namespace kh
