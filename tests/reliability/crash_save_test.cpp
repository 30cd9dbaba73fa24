// Saves survive a crash: the game runs in a child process (finding clues, winning, buying time and
// moving on), traces every store write and flush through a pipe, and is killed with SIGKILL at
// random moments: at a random time, right after a chosen write, or inside a chosen flush. After
// each kill the store must open as it is (not kept aside as unreadable), hold only values the
// game wrote, and hold everything the game had flushed: exactly the state of the last completed
// flush, or of the flush the kill interrupted if that one reached the disk whole.
//
// KEYHOLE_CRASH_KILLS sets the number of kills (default 200) for a longer soak.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/diagnostics/store_trace.h"
#include "platform/core/log.h"
#include "platform/store/sqlite_store.h"

namespace kh {
namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, StoreValue>;
using Clock = std::chrono::steady_clock;

std::string Show(const Values& v) {
  std::ostringstream out;
  for (auto& [key, value] : v) {
    out << key << "=";
    std::visit([&](auto& x) {
      if constexpr (std::is_same_v<std::decay_t<decltype(x)>, std::string>)
        out << '"' << x.substr(0, 60) << (x.size() > 60 ? "..." : "") << '"';
      else
        out << x;
    }, value);
    out << " ";
  }
  return out.str();
}

// What the parent knows of the child's store, from its trace.
struct Model {
  Values onDisk;       // the state of the last completed flush
  Values inMemory;     // every write so far
  Values flushing;     // the state the flush in progress is writing
  bool inFlush = false;
  long writes = 0;
  long flushStarts = 0;
  long flushes = 0;
  std::string partial;  // an unfinished line

  void Apply(const StoreTrace::Event& e) {
    switch (e.kind) {
      case 'W': inMemory[e.key] = *e.value; ++writes; break;
      case 'D': inMemory.erase(e.key); ++writes; break;
      case 'S': flushing = inMemory; inFlush = true; ++flushStarts; break;
      case 'F': onDisk = inFlush ? flushing : inMemory; inFlush = false; ++flushes; break;
    }
  }
  // Feeds raw trace bytes; returns false on a line that is not a trace line.
  bool Feed(const char* data, size_t n, std::string* bad) {
    partial.append(data, n);
    size_t start = 0;
    for (size_t nl; (nl = partial.find('\n', start)) != std::string::npos; start = nl + 1) {
      std::string line = partial.substr(start, nl - start);
      auto e = StoreTrace::Decode(line);
      if (!e) {
        *bad = line.substr(0, 80);
        return false;
      }
      Apply(*e);
    }
    partial.erase(0, start);
    return true;
  }
};

enum class KillPlan { AtTime, AfterWrite, InFlush };

struct Child {
  pid_t pid = -1;
  int trace = -1;
};

extern "C" char** environ;

// Everything the child needs is prepared before fork: the parent has threads, so the child
// only calls what is safe after a fork.
Child Spawn(const std::vector<std::string>& args) {
  std::vector<std::string> env = {"KEYHOLE_STORE_TRACE_FD=3"};
  for (char** e = environ; *e; ++e)
    if (std::string_view(*e).rfind("KEYHOLE_STORE_TRACE_FD=", 0) != 0) env.push_back(*e);
  std::vector<char*> argv, envp;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    // The trace goes to descriptor 3 of the game; everything it prints is dropped.
    dup2(fds[1], 3);
    int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  close(fds[1]);
  return Child{pid, fds[0]};
}

// Reads what is there (or waits up to `waitMs`); returns false at the end of the trace.
bool Pump(int fd, Model& model, int waitMs, std::string* bad) {
  pollfd p{fd, POLLIN, 0};
  if (poll(&p, 1, waitMs) <= 0) return true;
  char buffer[1 << 16];
  ssize_t n = read(fd, buffer, sizeof buffer);
  if (n <= 0) return false;
  if (!model.Feed(buffer, size_t(n), bad)) return false;
  return true;
}

// A script for one run: a tap to start the clock, then a random walk of developer wins and
// fails, bought time, retries, next levels and settings switched, with waits between them.
std::string PurchaseScript(std::mt19937& rng) {
  std::ostringstream s;
  s << "wait 1.5\ntap 360 640\nkey c\nwait 4.5\nclick NextButton\nwait 1.5\n";
  const char* steps[] = {
      "key f\nwait 0.7\nclick PlayOnButton\nwait 3\n",
      "key c\nwait 4.5\nclick NextButton\nwait 3\n",
      "key f\nwait 0.7\nclick RetryButton\nwait 2\n",
      "key r\nwait 2\n",
      "tap 360 640\nwait 0.3\n",
      "click HintButton\nwait 0.4\n",
      // The settings open from the pause panel.
      "click PauseButton\nwait 0.3\nclick SettingsButton\nwait 0.4\nclick SoundToggle\nwait 0.3\nclick HapticToggle\nwait 0.3\nclick CloseButton\nwait 0.4\nclick ResumeButton\nwait 0.3\n",
      "click PauseButton\nwait 0.3\nclick SettingsButton\nwait 0.4\nclick SoundToggle\nwait 2.1\nclick CloseButton\nwait 0.4\nclick ResumeButton\nwait 0.3\n",
  };
  for (int i = 0; i < 300; ++i) s << steps[rng() % std::size(steps)];
  return s.str();
}

struct LaneResult {
  int survived = 0, inFlush = 0, afterWrite = 0, atTime = 0, exitedFirst = 0;
  long writes = 0, flushes = 0;
  std::string failure;  // empty while every check held
};

// One data folder, `runs` child processes one after the other, each killed (or ending) and
// checked before the next starts from what it left.
LaneResult RunLane(int lane, int runs, double startupMs) {
  LaneResult out;
  std::mt19937 rng(20261223 + lane);
  fs::path dir = fs::temp_directory_path() /
                 ("keyhole-crash-" + std::to_string(getpid()) + "-" + std::to_string(lane));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string db = (dir / "keyhole.db").string();
  const std::string script = (dir / "purchases.txt").string();
  auto fail = [&](const std::string& why) {
    out.failure = "lane " + std::to_string(lane) + ": " + why;
    return out;
  };

  Values known;  // the store as the last check found it
  for (int run = 0; run < runs; ++run) {
    std::vector<std::string> args = {KEYHOLE_BINARY, "--headless", "--data-dir", dir.string(), "--seed",
                                     std::to_string(run)};
    if (run % 5 != 0) {
      std::ofstream(script) << PurchaseScript(rng);
      args.insert(args.end(), {"--script", script, "--dev-keys"});
    } else {
      args.insert(args.end(), {"--autoplay", "--autoplay-levels", "1000"});
    }
    KillPlan plan = KillPlan(rng() % 3);
    // Flush and write plans pick which one to stop at.
    long target = 1 + long(rng() % 4);
    // Random times cover the start-up (store opened, content read) as well as play.
    auto deadline = Clock::now() + std::chrono::milliseconds(long(startupMs * (rng() % 1000) / 1000.0) + 20 + rng() % 400);
    // Inside a flush: how long after its start (a flush with its syncs takes milliseconds).
    int lingerUs = int(rng() % 12000);

    Model model;
    model.onDisk = model.inMemory = known;
    Child child = Spawn(args);
    if (child.pid <= 0) return fail("could not start the game");
    std::string bad;
    bool ended = false, killed = false;
    auto giveUp = Clock::now() + std::chrono::milliseconds(long(startupMs * 1.5) + 1000);
    while (!ended && !killed) {
      ended = !Pump(child.trace, model, 1, &bad);
      bool now = false;
      if (plan == KillPlan::AtTime) now = Clock::now() >= deadline;
      if (plan == KillPlan::AfterWrite) now = model.writes >= target;
      if (plan == KillPlan::InFlush && model.flushStarts >= target && model.inFlush) {
        auto until = Clock::now() + std::chrono::microseconds(lingerUs);
        while (Clock::now() < until) {}
        now = true;
      }
      // A child that never writes what the plan waits for is killed at the time limit.
      if (Clock::now() > giveUp) now = true;
      if (now && !ended) {
        kill(child.pid, SIGKILL);
        killed = true;
      }
    }
    int status = 0;
    waitpid(child.pid, &status, 0);
    while (Pump(child.trace, model, 100, &bad)) {}
    close(child.trace);
    if (!bad.empty()) return fail("unreadable trace line: " + bad);
    if (killed && WIFSIGNALED(status)) {
      if (model.inFlush) ++out.inFlush;
      else if (plan == KillPlan::AfterWrite) ++out.afterWrite;
      else ++out.atTime;
    } else {
      ++out.exitedFirst;
    }
    out.writes += model.writes;
    out.flushes += model.flushes;

    std::string problem;
    auto store = SqliteStore::Open(db, &problem);
    if (!problem.empty()) return fail("run " + std::to_string(run) + ": " + problem);
    if (!store->keptAside().empty()) return fail("run " + std::to_string(run) + ": store kept aside");
    const Values& found = store->values();
    bool whole = found == model.onDisk || (model.inFlush && found == model.flushing);
    if (!whole)
      return fail("run " + std::to_string(run) + " (plan " + std::to_string(int(plan)) + ", in flush " +
                  std::to_string(model.inFlush) + ")\n on disk:   " + Show(found) +
                  "\n flushed:   " + Show(model.onDisk) + "\n flushing:  " + Show(model.flushing));
    known = found;
    if (killed) ++out.survived;
  }
  fs::remove_all(dir);
  return out;
}

// How long the game takes to start here, so that the kill plans reach into play.
double StartupMs() {
  fs::path dir = fs::temp_directory_path() / ("keyhole-crash-start-" + std::to_string(getpid()));
  auto t0 = Clock::now();
  Child child = Spawn({KEYHOLE_BINARY, "--headless", "--frames", "1", "--data-dir", dir.string()});
  int status = 0;
  if (child.pid > 0) waitpid(child.pid, &status, 0);
  if (child.trace >= 0) close(child.trace);
  fs::remove_all(dir);
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

TEST(CrashSafeSaves, StoreSurvivesKillsAtRandomMomentsAndInsideFlushes) {
  Log::Sink previous = Log::SetSink([](LogLevel, const std::string&) {});
#if defined(__SANITIZE_ADDRESS__)
  // Under the sanitizers every start of the game costs seconds; the kill count of record is the
  // optimised build's.
  int kills = 40;
#else
  int kills = 200;
#endif
  if (const char* v = std::getenv("KEYHOLE_CRASH_KILLS")) kills = std::max(2, std::atoi(v));
  // Two lanes, each with its own store, keep two cores busy.
  constexpr int kLanes = 2;
  const double startupMs = StartupMs();
  std::vector<LaneResult> results(kLanes);
  std::vector<std::thread> lanes;
  for (int i = 0; i < kLanes; ++i)
    lanes.emplace_back([&, i] { results[size_t(i)] = RunLane(i, (kills + kLanes - 1) / kLanes, startupMs); });
  for (auto& t : lanes) t.join();

  LaneResult sum;
  for (const LaneResult& r : results) {
    EXPECT_TRUE(r.failure.empty()) << r.failure;
    sum.survived += r.survived;
    sum.inFlush += r.inFlush;
    sum.afterWrite += r.afterWrite;
    sum.atTime += r.atTime;
    sum.exitedFirst += r.exitedFirst;
    sum.writes += r.writes;
    sum.flushes += r.flushes;
  }
  std::cout << "[ crash    ] start-up " << startupMs << " ms; kills survived: " << sum.survived << " (inside a flush " << sum.inFlush
            << ", right after a write " << sum.afterWrite << ", at a random time " << sum.atTime
            << "); runs that ended first: " << sum.exitedFirst << "; writes traced " << sum.writes
            << ", flushes " << sum.flushes << "\n";
  EXPECT_GT(sum.flushes, 0) << "the game never flushed: nothing was tested";
  Log::SetSink(previous);
}

}  // namespace
}  // namespace kh
