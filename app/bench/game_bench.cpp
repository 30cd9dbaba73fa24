#include "app/bench/game_bench.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/autoplay_bot.h"
#include "app/diagnostics/startup_trace.h"
#include "content/catalogue.h"
#include "content/models/model_library.h"
#include "game/clues/level_factory.h"
#include "game/flow/game_controller.h"
#include "game/home/level_unlock_system.h"
#include "game/scene/main_scene.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/backends/sdl_gl/sdl_gl_backend.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/engine.h"
#include "platform/render/mesh.h"
#include "platform/standard_systems.h"
#include "platform/store/sqlite_store.h"

namespace kh {
namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Summary of one series of samples in milliseconds; all zeros when there were none.
struct Stats {
  double mean = 0, median = 0, p95 = 0, worst = 0;
};

// Takes its own copy because it sorts. With 600 samples the median is the one at index 300 and p95
// the one at index 570; nothing is interpolated, so an even count gives the upper of the two
// middle values.
Stats Summarise(std::vector<double> v) {
  Stats s;
  if (v.empty()) return s;
  std::sort(v.begin(), v.end());
  for (double x : v) s.mean += x;
  s.mean /= double(v.size());
  s.median = v[v.size() / 2];
  s.p95 = v[std::min(v.size() - 1, v.size() * 95 / 100)];
  s.worst = v.back();
  return s;
}

// Linux gives ru_maxrss in kilobytes. It is a high-water mark that does not fall when memory is
// freed, so what a reading covers depends on when it is taken. RUSAGE_SELF leaves out the launched
// child processes.
double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;
}

// Returns what follows the first colon with leading blanks removed, so "MemTotal:   16 kB" gives
// "16 kB". A file that cannot be opened yields no lines and ends in "?", as does a prefix that is
// not found.
std::string FirstLineWith(const char* file, const std::string& prefix) {
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(prefix, 0) == 0) {
      size_t colon = line.find(':');
      std::string v = colon == std::string::npos ? line : line.substr(colon + 1);
      return v.substr(v.find_first_not_of(" \t"));
    }
  return "?";
}

void PrintMachine() {
  utsname u{};
  uname(&u);
  std::printf("machine: %s, %ld cores, %s memory; %s %s\n", FirstLineWith("/proc/cpuinfo", "model name").c_str(),
              sysconf(_SC_NPROCESSORS_ONLN), FirstLineWith("/proc/meminfo", "MemTotal").c_str(), u.sysname, u.release);
#ifdef NDEBUG
  const char* build = "optimised";
#else
  const char* build = "debug (figures are not representative)";
#endif
  std::printf("build: %s, %s\n", build, __VERSION__);
}

// The largest shipped room, nine times over on a 3 x 3 grid: every object and clue copied with
// its own name. Openables, containers and the rest stay with the original copy.
LevelTemplate StressRoom(const std::vector<LevelTemplate>& levels) {
  // Needs at least one level. On a tie in size the earlier level stays, since only a strictly
  // larger one replaces it.
  const LevelTemplate* biggest = &levels.front();
  for (const LevelTemplate& l : levels)
    if (l.objects.size() + l.clues.size() > biggest->objects.size() + biggest->clues.size()) biggest = &l;
  LevelTemplate stress = *biggest;
  stress.name = "stress";
  stress.displayName = "Stress room (" + biggest->name + " x9)";
  float w = biggest->xMax - biggest->xMin, d = biggest->zMax - biggest->zMin;
  for (int gx = -1; gx <= 1; ++gx)
    for (int gz = -1; gz <= 1; ++gz) {
      // The centre cell is the original, already in the template with its own names.
      if (gx == 0 && gz == 0) continue;
      // Cell indices are moved from -1..1 to 0..2 to make the suffix: gx = -1, gz = 0 gives "_01".
      // Each of the eight copies gets a different one.
      std::string tag = "_" + std::to_string(gx + 1) + std::to_string(gz + 1);
      glm::vec3 shift{float(gx) * w, 0.0f, float(gz) * d};
      auto copy = [&](ObjectSpec o) {
        o.name += tag;
        // A child follows the renamed parent of its own cell and keeps its position; only objects
        // without a parent are shifted. Shifting both would count the offset twice.
        if (!o.parent.empty()) o.parent += tag;
        else o.transform.position += shift;
        return o;
      };
      // Reads from the shipped level, not from the template being filled: appending to a vector
      // while iterating over it would invalidate the loop, and copies would be copied again.
      for (const ObjectSpec& o : biggest->objects) stress.objects.push_back(copy(o));
      for (ClueSpec c : biggest->clues) {
        c.object = copy(c.object);
        stress.clues.push_back(c);
      }
    }
  // One room's width and depth is added on each side, so x bounds of -5 to 5 become -15 to 15 and
  // take in all nine cells.
  stress.xMin -= w;
  stress.xMax += w;
  stress.zMin -= d;
  stress.zMax += d;
  return stress;
}

// A room as dense as a search wants: the largest shipped room with a hundred and twenty more
// findable things laid about its floor, each a different model of the library, so it draws
// some hundred and sixty distinct meshes.
LevelTemplate DenseRoom(const std::vector<LevelTemplate>& levels) {
  const LevelTemplate* biggest = &levels.front();
  for (const LevelTemplate& l : levels)
    if (l.objects.size() + l.clues.size() > biggest->objects.size() + biggest->clues.size()) biggest = &l;
  LevelTemplate dense = *biggest;
  dense.name = "dense";
  dense.displayName = "Dense room (" + biggest->name + " +120)";
  dense.cameraPitch = 60.0f;  // as a room laid out to be searched is seen
  std::vector<const ModelDef*> items;
  for (const ModelDef& d : AllModels())
    if (d.category == "item") items.push_back(&d);
  // A library with fewer than 120 models of this category gives fewer things; no model is laid out
  // twice.
  const int count = std::min(120, int(items.size()));
  const int columns = 10;
  // Half a unit is kept free along each wall: one unit comes off the size here and the positions
  // below start half a unit in.
  const float w = biggest->xMax - biggest->xMin - 1.0f, d = biggest->zMax - biggest->zMin - 1.0f;
  for (int i = 0; i < count; ++i) {
    ObjectSpec o;
    o.name = "Thing" + std::to_string(i);
    o.model = items[size_t(i)]->id;
    // Each thing sits in the middle of its grid cell, hence the added 0.5. The row count is
    // rounded up: 120 things in 10 columns make 12 rows, and 121 would make 13.
    o.transform.position = {biggest->xMin + 0.5f + w * (float(i % columns) + 0.5f) / float(columns), 0.02f,
                            biggest->zMin + 0.5f + d * (float(i / columns) + 0.5f) / float((count + columns - 1) / columns)};
    // Headings step by 37 degrees and wrap, so thing 10 stands at 370 - 360 = 10 degrees. As 37
    // and 360 share no factor, no heading repeats within 120 things.
    o.transform.rotation = {0.0f, float(i * 37 % 360), 0.0f};
    dense.objects.push_back(o);
  }
  return dense;
}

struct Room {
  std::string name;
  int levelNumber = 1;
  double loadMs = 0;      // median scene reload
  Stats gameMs;           // headless frames with the bot playing
  Stats renderMs;         // offscreen drawing, GPU work finished
  int objects = 0;
  // Frames by what the 3D layer needed: reused, scrolled (a pan), redrawn, refined
  // (antialiased once still), patched (only around the things that moved); and the drawing
  // time of the patched frames.
  int layerFrames[6] = {0, 0, 0, 0, 0, 0};
  Stats patchedMs;
  // The camera moved by hand over the room as it stands, its HUD up: the frames of drags across
  // it, of a zoom in and out, the frame that draws the room whole and sharp as the camera rests
// after a zoom, and those that antialias it a band at a time.
  Stats panMs, zoomMs, wholeMs, bandMs;
  long triangles = 0;     // of every mesh the placed room draws
  int meshes = 0;         // distinct meshes among them (copies share one)
};

Room MakeRoom(std::string name, int levelNumber, size_t objects) {
  Room room;
  room.name = std::move(name);
  room.levelNumber = levelNumber;
  room.objects = int(objects);
  return room;
}

// What the room in play draws: triangles over all its renderers, and how many meshes they share.
void CountRoomGeometry(Scene& scene, Room& room) {
  room.triangles = 0;
  std::set<const Mesh*> distinct;
  for (MeshRenderer* r : scene.FindObjectsOfType<MeshRenderer>()) {
    // A mesh shared by ten renderers adds its triangles ten times but counts once among the
    // meshes. Three indices make one triangle.
    auto* f = r->gameObject()->GetComponent<MeshFilter>();
    if (!f || !f->mesh || !r->gameObject()->activeInHierarchy()) continue;
    room.triangles += long(f->mesh->indices.size() / 3);
    distinct.insert(f->mesh.get());
  }
  room.meshes = int(distinct.size());
}

// Writes into the settings shared by the whole process. It has to run again whenever the prefab
// list grows, or the new level numbers would have no prefab behind them.
void Configure(const std::vector<LevelPrefab>& prefabs, const LevelSet& set) {
  MainSceneConfig& config = MainSceneSettings();
  config.levelPrefabs = prefabs;
  config.levelLoopIndices = set.catalogue.levelLoopIndices;
  config.newMapLevels = set.catalogue.newMapLevels;
}

// The dense room and the stress room, after the shipped ones.
void AddBenchRooms(const std::vector<LevelTemplate>& levels, std::vector<LevelPrefab>& prefabs,
                   const LevelSet& set, std::vector<Room>& rooms) {
  for (LevelTemplate made : {DenseRoom(levels), StressRoom(levels)}) {
    // The name and the object count are read before the template is moved into the prefab.
    int objects = int(made.objects.size() + made.clues.size());
    std::string name = made.displayName;
    prefabs.push_back(LevelFactory::MakeLevelPrefab(std::make_shared<LevelTemplate>(std::move(made))));
    // The list size after the push is the new room's level number, counted from 1: after ten
    // shipped levels the dense room is 11 and the stress room 12.
    rooms.push_back(MakeRoom(name, int(prefabs.size()), size_t(objects)));
  }
  Configure(prefabs, set);
}

// Puts level `n` in play: a reload with the level number set, and the bot at the controls.
void Play(Engine& engine, int levelNumber, AutoplayBot& bot, int frames, std::vector<double>* frameMs,
          double* loadMs, bool unthrottled) {
  // Has to be set before the frame that reloads the scene, which is when the number takes effect.
  MainSceneSettings().customLevelNum = levelNumber;
  engine.scene().LoadScene(0);
  auto t0 = Clock::now();
  // The load figure is this whole frame, the reload together with the frame's ordinary work. The
  // bot gives no input in it.
  engine.RunFrame();  // the reload happens at the start of this frame
  if (loadMs) *loadMs = Ms(Clock::now() - t0);
  for (int i = 0; i < frames; ++i) {
    // Set again before each frame, so a frame rate that game code asks for during one frame does
    // not slow the next.
    if (unthrottled) Time::targetFrameRate = -1;
    bot.BeforeFrame(engine);
    // The clock starts after the bot has looked and queued its input, so its own raycasts and
    // searches stay out of the figure. A bot with default settings stops after one win; any frames
    // left then run without input.
    auto f0 = Clock::now();
    engine.RunFrame();
    if (frameMs) frameMs->push_back(Ms(Clock::now() - f0));
  }
}

// Drags across the room, wheel zooms in and out, and the rests after each, as a player's hand
// moves the camera; each frame's drawing time kept by what the 3D picture needed.
void MoveCamera(Engine& engine, SdlGlBackend& gl, Room& room) {
  std::vector<double> pan, zoom, whole, band;
  auto frame = [&](std::vector<InputEvent> events, std::vector<double>* moving) {
    for (const InputEvent& e : events) engine.Inject(e);
    Time::targetFrameRate = -1;
    engine.RunFrame();
    const SdlGlBackend::FrameStats& fs = gl.lastFrameStats();
    const double ms = fs.renderSeconds * 1000.0;
    using Layer = SdlGlBackend::FrameStats::Layer;
    if (fs.wholeAtRest) whole.push_back(ms);
    else if (fs.band) band.push_back(ms);
    else if (moving && (fs.layer == Layer::Scrolled || fs.layer == Layer::Scaled || fs.layer == Layer::Redrawn))
      moving->push_back(ms);
  };
  auto rest = [&] {
    for (int i = 0; i < 60; ++i) frame({}, nullptr);
  };
  const glm::vec2 size(float(Screen::width), float(Screen::height));
  auto at = [&](float x, float y) { return glm::vec2(size.x * x, size.y * y); };
  auto wheel = [&](float delta) {
    InputEvent move;
    move.type = InputEvent::Type::MouseMove;
    move.position = at(0.5f, 0.6f);
    InputEvent turn = move;
    turn.type = InputEvent::Type::Wheel;
    turn.wheel = {0.0f, delta};
    return std::vector<InputEvent>{move, turn};
  };
  // A new room's unlock, if one plays, holds the camera until it ends.
  for (int i = 0; i < 600; ++i) {
    bool unlocking = false;
    for (LevelUnlockSystem* u : engine.scene().FindObjectsOfType<LevelUnlockSystem>()) unlocking |= u->running();
    if (!unlocking) break;
    frame({}, nullptr);
  }
  rest();
  // In a step first, so that the drags have room to move the view.
  frame(wheel(1.0f), &zoom);
  rest();
  for (int drag = 0; drag < 4; ++drag) {
    const glm::vec2 from = drag % 2 ? at(0.7f, 0.62f) : at(0.3f, 0.55f);
    const glm::vec2 to = drag % 2 ? at(0.3f, 0.55f) : at(0.7f, 0.62f);
    InputEvent e;
    e.type = InputEvent::Type::TouchDown;
    e.position = from;
    frame({e}, nullptr);
    constexpr int kSteps = 30;
    for (int i = 1; i <= kSteps; ++i) {
      e.type = InputEvent::Type::TouchMove;
      e.position = from + (to - from) * (float(i) / float(kSteps));
      frame({e}, &pan);
    }
    e.type = InputEvent::Type::TouchUp;
    frame({e}, &pan);
    rest();
  }
  for (int step = 0; step < 4; ++step) {
    frame(wheel(step % 2 ? 1.0f : -1.0f), &zoom);
    for (int i = 0; i < 20; ++i) frame({}, &zoom);
    rest();
  }
  room.panMs = Summarise(pan);
  room.zoomMs = Summarise(zoom);
  room.wholeMs = Summarise(whole);
  room.bandMs = Summarise(band);
}

// One start of the game as the player starts it: this same program run again as a child process
// with a pipe for its start-up trace, from just before it is spawned to its first frame drawn.
struct Launch {
  // True only when the child exited with status 0 and its trace holds the first drawn frame;
  // otherwise `why` says what went wrong.
  bool ok = false;
  std::string why;
  std::vector<StartupTrace::Step> steps;  // times from the spawn, in ns
  double firstFrameMs = 0;
  double peakMb = 0;
};

// POSIX leaves this declaration to the program. C linkage makes it name the C library's variable
// even inside this namespace.
extern "C" char** environ;

// Runs the child to its end and reads its trace from a pipe. The child inherits the write end and
// learns its number from an environment variable.
Launch LaunchGame(const std::string& dataDir, const AppOptions& options) {
  Launch launch;
  int fds[2];
  if (pipe(fds) != 0) {
    launch.why = "no pipe";
    return launch;
  }
  // Only the read end is closed on exec; the write end has to stay open in the child.
  fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  std::vector<std::string> env;
  // An inherited setting of the same variable is dropped, so the child finds just the one added
  // below.
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("KEYHOLE_STARTUP_TRACE_FD=", 0) != 0) env.push_back(*e);
  env.push_back("KEYHOLE_STARTUP_TRACE_FD=" + std::to_string(fds[1]));
  std::vector<std::string> args = {"keyhole",
                                   "--frames",
                                   "1",
                                   "--data-dir",
                                   dataDir,
                                   "--width",
                                   std::to_string(options.width),
                                   "--height",
                                   std::to_string(options.height)};
  // Builds the null-terminated pointer array that exec expects. The pointers lead into the strings
  // themselves, so `args` and `env` must stay alive and unchanged until the spawn returns.
  auto pointers = [](std::vector<std::string>& v) {
    std::vector<char*> out;
    for (std::string& x : v) out.push_back(x.data());
    out.push_back(nullptr);
    return out;
  };
  std::vector<char*> argv = pointers(args), envp = pointers(env);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's own output goes to /dev/null so that it does not mix with the tables.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  // Taken just before the spawn and later subtracted from the child's times, which works only
  // while both processes read the same system-wide clock.
  std::int64_t spawned = StartupTrace::NowNs();
  // posix_spawn returns the error number itself, zero for success. In the child /proc/self/exe
  // still leads to this same program.
  int failed = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent must give up its copy of the write end: while it is open, the read loop below would
  // never see the end of the pipe and would hang.
  close(fds[1]);
  std::string text;
  char buffer[4096];
  // Reads until the child has closed its end, and only then waits for it. Waiting first could
  // deadlock, with the child blocked on a full pipe. An interrupted read is tried again.
  for (ssize_t n; !failed && (n = read(fds[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    text.append(buffer, size_t(n));
  }
  close(fds[0]);
  int status = 0;
  // Also reaps the child, so repeated launches leave no zombies behind.
  if (!failed) waitpid(pid, &status, 0);
  if (failed || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    launch.why =
        failed ? "it could not be started" : "it stopped with status " + std::to_string(status);
    return launch;
  }
  StartupTrace::Parsed parsed = StartupTrace::Parse(text);
  for (StartupTrace::Step& step : parsed.steps) {
    step.atNs -= spawned;
    if (step.what == "first frame drawn") {
      launch.ok = true;
      launch.firstFrameMs = double(step.atNs) / 1e6;
    }
  }
  if (!launch.ok) launch.why = "it drew no frame";
  launch.steps = std::move(parsed.steps);
  launch.peakMb = double(parsed.peakKb) / 1024.0;
  return launch;
}

// Worker steps run beside the main thread, so PrintStartup gives them an end time but no duration.
bool OnWorker(const std::string& what) { return what.find("(on a worker)") != std::string::npos; }

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The game started `runs` times, after one launch that makes the save store (a first start ever)
// and warms the file cache; prints each run's total and the median of every step.
void PrintStartup(const std::string& dataDir, const AppOptions& options, int runs) {
  // Kept out of the medians, as it does work the later launches do not repeat. If it fails, the
  // start-up section ends here and the rest of the bench goes on.
  Launch first = LaunchGame(dataDir, options);
  if (!first.ok) {
    std::printf("start-up: the game could not be started as a child process (%s)\n",
                first.why.c_str());
    return;
  }
  std::vector<Launch> launches;
  for (int i = 0; i < runs; ++i) {
    Launch l = LaunchGame(dataDir, options);
    // A failed run is left out, and the printed run count is that of the successful ones.
    if (l.ok) launches.push_back(std::move(l));
  }
  if (launches.empty()) return;
  std::vector<double> totals, peaks;
  for (const Launch& l : launches) {
    totals.push_back(l.firstFrameMs);
    peaks.push_back(l.peakMb);
  }
  std::printf(
      "start-up to the first interactive frame (keyhole started as its own process, %zu runs, "
      "from its spawn to its first frame drawn): median %.1f ms, best %.1f, worst %.1f; "
      "peak memory then %.1f MB\n",
      launches.size(), Median(totals), *std::min_element(totals.begin(), totals.end()),
      *std::max_element(totals.begin(), totals.end()), Median(peaks));
  std::printf("  runs:");
  for (double t : totals) std::printf(" %.1f", t);
  std::printf(" ms (a first launch, making the save store, took %.1f ms)\n", first.firstFrameMs);
  // Steps by name, in the order of the first run; each step's time is its end less the previous
  // main-thread step's end, the median over the runs.
  std::printf("  %-34s %8s %10s %12s\n", "step (median of the runs)", "took", "ended at",
              "peak memory");
  const std::vector<StartupTrace::Step>& order = launches.front().steps;
  for (const StartupTrace::Step& step : order) {
    std::vector<double> at, took, peak;
    for (const Launch& l : launches) {
      // End of the latest main-thread step so far. With main steps ending at 10 and 40 ms and a
      // worker step at 25 between them, the second main step took 30 ms, not 15.
      double before = 0;
      for (const StartupTrace::Step& s : l.steps) {
        if (s.what == step.what) {
          at.push_back(double(s.atNs) / 1e6);
          took.push_back(double(s.atNs) / 1e6 - before);
          peak.push_back(double(s.peakKb) / 1024.0);
          // Only the first step of that name counts in each run; a run without it adds no sample.
          break;
        }
        if (!OnWorker(s.what)) before = double(s.atNs) / 1e6;
      }
    }
    char tookText[32] = "";
    if (!OnWorker(step.what)) std::snprintf(tookText, sizeof tookText, "%5.1f ms", Median(took));
    std::printf("  %-34s %8s %7.1f ms %9.1f MB\n", step.what.c_str(), tookText, Median(at),
                Median(peak));
  }
}

}  // namespace

int RunGameBench(const AppOptions& options) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  Log::Sink previous = Log::SetSink([](LogLevel level, const std::string& text) {
    if (level == LogLevel::Error) std::fprintf(stderr, "bench: %s\n", text.c_str());
  });
  Random::Seed(options.seed.value_or(1));
  const int frames = options.frames ? int(std::min(*options.frames, 100000L)) : 600;

  namespace fs = std::filesystem;
  fs::path data = fs::temp_directory_path() / ("keyhole-bench-" + std::to_string(getpid()));
  fs::create_directories(data);
  PrintMachine();
  PrintStartup((data / "launches").string(), options, 7);

  std::string problem;
  auto store = SqliteStore::Open((data / "keyhole.db").string(), &problem);
  PlayerPrefs::SetStore(store.get());
  ContentResult<LevelSet> set = LoadAllLevels(DefaultContentDir());
  if (!set) {
    std::fprintf(stderr, "keyhole: %s\n", set.error().c_str());
    return 2;
  }
  std::vector<LevelPrefab> prefabs = LevelFactory::MakeLevelPrefabs(*set);
  Configure(prefabs, *set);
  MainSceneSettings().customLevelNum = 1;

  std::vector<Room> rooms;
  for (size_t i = 0; i < set->levels.size(); ++i)
    rooms.push_back(MakeRoom(set->levels[i].name, int(i) + 1, set->levels[i].objects.size() + set->levels[i].clues.size()));

  bool rendered = false;

  double peakShipped = 0;
  {
    auto backend = std::make_unique<SdlGlBackend>();
    SdlGlBackend* gl = backend.get();
    Engine engine(std::move(backend));
    BackendConfig config;
    config.width = options.width;
    config.height = options.height;
    config.vsync = false;
    std::string why;
    if (engine.Init(config, &why)) {
      gl->SetFixedStep(1.0 / 60.0);  // the bot plays at a player's pace, however fast frames are drawn
      engine.SetStore(store.get());
      InstallStandardSystems(engine);
      RegisterMainScene(engine.scene());
      engine.scene().LoadNow(0);
      rendered = true;

      // Drawing: each room played by the bot for a while, then its frames drawn with the GPU's
      // work finished inside each one.
      AddBenchRooms(set->levels, prefabs, *set, rooms);
      for (Room& room : rooms) {
        if (&room == &rooms.back() - 1) peakShipped = PeakMegabytes();  // before the two made rooms
        AutoplayBot bot(AutoplayBot::Settings{});
        gl->SetWaitForGpu(false);
        Play(engine, room.levelNumber, bot, 90, nullptr, nullptr, true);
        gl->SetWaitForGpu(true);
        std::vector<double> draw, patched;
        for (int i = 0; i < std::max(30, frames / 4); ++i) {
          Time::targetFrameRate = -1;
          bot.BeforeFrame(engine);
          engine.RunFrame();
          const SdlGlBackend::FrameStats& fs = gl->lastFrameStats();
          draw.push_back(fs.renderSeconds * 1000.0);
          room.layerFrames[int(fs.layer)] += 1;
          if (fs.layer == SdlGlBackend::FrameStats::Layer::Patched) patched.push_back(fs.renderSeconds * 1000.0);
        }
        room.renderMs = Summarise(draw);
        room.patchedMs = Summarise(patched);
        MoveCamera(engine, *gl, room);
      }
    } else {
      std::fprintf(stderr, "keyhole: no offscreen rendering here (%s); rendering figures left out\n", why.c_str());
    }
  }
  if (!rendered) {
    AddBenchRooms(set->levels, prefabs, *set, rooms);
  }

  // Game side: the headless back end draws nothing, so a frame is the game's own work and the
  // engine's (input, updates, routines, UI layout, physics, tweens, particles). On a store of
  // its own, as fresh as the drawing's was: the bot won and found things there.
  auto fresh = SqliteStore::Open((data / "game-side.db").string(), &problem);
  if (fresh) PlayerPrefs::SetStore(fresh.get());
  {
    Engine engine(std::make_unique<HeadlessBackend>());
    std::string why;
    engine.Init(BackendConfig{}, &why);
    engine.SetStore(fresh ? fresh.get() : store.get());
    InstallStandardSystems(engine);
    RegisterMainScene(engine.scene());
    engine.scene().LoadNow(0);
    for (Room& room : rooms) {
      std::vector<double> loads;
      for (int i = 0; i < 5; ++i) {
        AutoplayBot warm(AutoplayBot::Settings{});
        double ms = 0;
        Play(engine, room.levelNumber, warm, 2, nullptr, &ms, false);
        loads.push_back(ms);
      }
      room.loadMs = Summarise(loads).median;
      CountRoomGeometry(engine.scene(), room);
      AutoplayBot bot(AutoplayBot::Settings{});
      std::vector<double> frameMs;
      Play(engine, room.levelNumber, bot, frames, &frameMs, nullptr, false);
      room.gameMs = Summarise(frameMs);
    }
  }

  std::printf("%d frames per room; screen %dx%d; times in ms. Game side: mean / median / p95 / worst. "
              "Rendering: mean / p95 / worst (frames with nothing changed are reused, so the worst is a "
              "full redraw)\n\n",
              frames, options.width, options.height);
  std::printf("%-34s %7s %9s %7s %9s %35s %24s\n", "room", "objects", "triangles", "meshes", "load",
              "game side/frame", "rendering/frame");
  for (const Room& r : rooms) {
    char render[64] = "n/a";
    if (rendered)
      std::snprintf(render, sizeof render, "%6.3f / %6.3f / %6.2f", r.renderMs.mean, r.renderMs.p95, r.renderMs.worst);
    std::printf("%-34s %7d %9ld %7d %9.2f %6.4f / %6.4f / %6.4f / %5.2f %24s\n", r.name.c_str(), r.objects,
                r.triangles, r.meshes, r.loadMs,
                r.gameMs.mean, r.gameMs.median, r.gameMs.p95, r.gameMs.worst, render);
  }
  if (rendered) {
    std::printf("\n3D layer per drawn frame, by what it needed (rooms with movers are mostly patched: only the "
                "rectangles round what moved are drawn again):\n");
    std::printf("%-34s %7s %8s %8s %8s %8s %8s %22s\n", "room", "reused", "panned", "redrawn", "refined", "patched",
                "scaled", "patched frame: mean/p95");
    for (const Room& r : rooms)
      std::printf("%-34s %7d %8d %8d %8d %8d %8d %13.3f / %6.3f\n", r.name.c_str(), r.layerFrames[0], r.layerFrames[1],
                  r.layerFrames[2], r.layerFrames[3], r.layerFrames[4], r.layerFrames[5], r.patchedMs.mean,
                  r.patchedMs.p95);
    std::printf("\nThe camera moved by hand over each room as the bot left it, its HUD up: drags across it, a zoom in "
                "and out, the frame that draws it whole and sharp once a zoom rests, the antialiasing bands after; "
                "rendering, median / p95 / worst:\n");
    std::printf("%-34s %22s %22s %22s %22s\n", "room", "pan frame", "zoom frame", "whole at rest", "antialiasing band");
    std::vector<double> medians[4];
    auto cell = [](const Stats& s) {
      char text[48];
      std::snprintf(text, sizeof text, "%5.2f /%6.2f /%6.2f", s.median, s.p95, s.worst);
      return std::string(text);
    };
    for (const Room& r : rooms) {
      const Stats* kinds[4] = {&r.panMs, &r.zoomMs, &r.wholeMs, &r.bandMs};
      std::printf("%-34s", r.name.c_str());
      for (int k = 0; k < 4; ++k) {
        std::printf(" %22s", cell(*kinds[k]).c_str());
        if (&r - &rooms.front() < std::ptrdiff_t(set->levels.size()) && kinds[k]->median > 0)
          medians[k].push_back(kinds[k]->median);
      }
      std::printf("\n");
    }
    std::printf("%-34s", "shipped rooms' medians: median/worst");
    for (const std::vector<double>& m : medians) {
      const Stats s = Summarise(m);
      char text[48];
      std::snprintf(text, sizeof text, "%5.2f / %5.2f", s.median, s.worst);
      std::printf(" %22s", text);
    }
    std::printf("\n");
  }
  std::printf("\npeak memory (max resident set): %.1f MB through the shipped rooms, %.1f MB with the dense and stress rooms; "
              "resident now: %s anonymous, %s mapped from files (the GL driver's libraries are most of those)\n",
              peakShipped > 0 ? peakShipped : PeakMegabytes(), PeakMegabytes(),
              FirstLineWith("/proc/self/status", "RssAnon").c_str(), FirstLineWith("/proc/self/status", "RssFile").c_str());
  std::printf("aims: start-up <= 150 ms warm and <= 300 ms with an empty shader cache, level load < 30 ms, game side < 0.05 ms "
              "per frame on a shipped level; by hand: pan <= 1.5 ms, zoom <= 3 ms (p95 <= 5), antialiasing bands <= 2 ms "
              "(none over 5); peak memory <= 120 MB for five levels by the bot\n");

  PlayerPrefs::SetStore(nullptr);
  fresh.reset();
  store.reset();
  std::error_code ec;
  fs::remove_all(data, ec);
  MainSceneSettings() = MainSceneConfig{};
  Log::SetSink(previous);
  return 0;
}

}  // namespace kh
