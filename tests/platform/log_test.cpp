// The log: quiet by default (warnings and errors), the information lines on request, and every
// line written whole even when threads log at once and standard error is a pipe or a file.
#include "platform/core/log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

namespace kh {
namespace {

// Sends standard error to a file while it lives; Text() reads what was written.
class CapturedStderr {
 public:
  CapturedStderr() {
    // Flushed before the switch, so text already buffered goes to the old target and not into the
    // capture file.
    std::fflush(stderr);
    // The process id keeps test processes running at the same time from sharing a capture file.
    path_ = ::testing::TempDir() + "log_test_" + std::to_string(getpid()) + ".txt";
    // Keeps a second descriptor on the original standard error; without it the dup2 below would
    // lose the way back.
    saved_ = dup(2);
    FILE* f = std::fopen(path_.c_str(), "w");
    dup2(fileno(f), 2);
    // Descriptor 2 is its own reference to the file after dup2, so closing the stream doesn't end
    // the capture.
    std::fclose(f);
  }
  ~CapturedStderr() {
    Restore();
    std::remove(path_.c_str());
  }
  // Ends the capture before reading, so everything written is flushed to the file. Lines logged
  // after this call go to the original standard error.
  std::string Text() {
    Restore();
    std::ifstream in(path_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  // Runs from both Text() and the destructor; a saved_ of -1 turns the second call into a no-op,
  // so the descriptor is closed once.
  void Restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, 2);
    close(saved_);
    saved_ = -1;
  }
  std::string path_;
  int saved_ = -1;
};

class LogOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sink and the level belong to the whole process, so both are put back in TearDown.
    previousSink_ = Log::SetSink(nullptr);  // the default sink, to standard error
    previousLevel_ = Log::MinimumLevel();
  }
  void TearDown() override {
    Log::SetMinimumLevel(previousLevel_);
    Log::SetSink(previousSink_);
  }
  Log::Sink previousSink_;
  LogLevel previousLevel_ = LogLevel::Warning;
};

TEST_F(LogOutput, InformationWaitsForAskingWarningsAndErrorsAlwaysShow) {
  struct Case {
    LogLevel minimum;
    bool info, warning, error;
  };
  const Case cases[] = {{LogLevel::Warning, false, true, true},
                        {LogLevel::Info, true, true, true},
                        {LogLevel::Error, false, false, true}};
  for (const Case& c : cases) {
    Log::SetMinimumLevel(c.minimum);
    // Made inside the loop: opening with "w" empties the file, so each case sees its own lines
    // only.
    CapturedStderr captured;
    Log::Info("saved clue {0}", 3);
    Log::Warning("room {0} has a problem", "Lobby");
    Log::Error("store {0} is broken", "keyhole.db");
    std::string text = captured.Text();
    EXPECT_EQ(text.find("[info] saved clue 3\n") != std::string::npos, c.info) << text;
    EXPECT_EQ(text.find("[warning] room Lobby has a problem\n") != std::string::npos, c.warning)
        << text;
    EXPECT_EQ(text.find("[error] store keyhole.db is broken\n") != std::string::npos, c.error)
        << text;
  }
}

TEST_F(LogOutput, LinesFromManyThreadsArriveWhole) {
  Log::SetMinimumLevel(LogLevel::Warning);
  CapturedStderr captured;
  // 8 threads times 400 lines gives 3200 expected lines. Both are constants, so the lambda can use
  // lines without capturing it.
  const int threads = 8, lines = 400;
  const std::string filler(120, 'x');
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t)
    workers.emplace_back([t, &filler] {
      for (int i = 0; i < lines; ++i) Log::Warning("thread {0} line {1} {2} end", t, i, filler);
    });
  // The workers must finish before Text() switches standard error back, or their last lines would
  // miss the file.
  for (auto& w : workers) w.join();
  std::istringstream in(captured.Text());
  const std::regex whole("\\[warning\\] thread [0-9]+ line [0-9]+ x{120} end");
  std::string line;
  int count = 0;
  while (std::getline(in, line)) {
    // The match must cover the entire line, so two lines run together or one split in half both
    // fail. The count below also catches lines that vanished.
    EXPECT_TRUE(std::regex_match(line, whole)) << "broken line: " << line.substr(0, 200);
    ++count;
  }
  EXPECT_EQ(count, threads * lines);
}

// Upper and lower case are both accepted, and "debug" gives the Info level. An unknown or empty
// name returns false, and then the level isn't checked.
TEST(LogLevels, NamesOfTheLevels) {
  struct Case {
    const char* name;
    bool known;
    LogLevel level;
  };
  const Case cases[] = {{"debug", true, LogLevel::Info},  {"DEBUG", true, LogLevel::Info},
                        {"info", true, LogLevel::Info},   {"warning", true, LogLevel::Warning},
                        {"error", true, LogLevel::Error}, {"loud", false, LogLevel::Warning},
                        {"", false, LogLevel::Warning}};
  for (const Case& c : cases) {
    LogLevel level = LogLevel::Warning;
    EXPECT_EQ(Log::LevelFromName(c.name, &level), c.known) << c.name;
    if (c.known) {
      EXPECT_EQ(level, c.level) << c.name;
    }
  }
}

}  // namespace
}  // namespace kh
