/*
 * Carries one run of the game from the parsed options to an exit code. Run calls Start, which sets
 * the parts up in a fixed order and plays the first frame; RunLoop then repeats StepFrame until it
 * returns false, and Finish writes the results. Choices made early steer later steps: a loaded
 * replay_ decides the store, the window size and the back end, while record_ is filled as the
 * engine polls its input. Worker threads prepare sprites and sounds meanwhile, so the game scene
 * waits for them, as does the destructor before it takes the parts down.
 */
#include "app/game_app.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/automation/script_parser.h"
#include "app/automation/script_runner.h"
#include "app/autoplay_bot.h"
#include "app/diagnostics/audio_recorder.h"
#include "app/demo_scene.h"
#include "app/diagnostics/store_trace.h"
#include "app/replay/recording.h"
#include "app/replay/replay_backend.h"
#include "app/report.h"
#include "app/version.h"
#include "content/catalogue.h"
#include "content/content_check.h"
#include "content/sounds/sound_bank.h"
#include "content/ui_style.h"
#include "game/ambient/fps_overlay_switch.h"
#include "game/clues/level_factory.h"
#include "game/core/save_system.h"
#include "game/flow/game_controller.h"
#include "game/hud/hud_layout.h"
#include "game/scene/main_scene.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/backends/sdl_gl/sdl_gl_backend.h"
#include "platform/backends/sdl_gl/sdl_mixer_audio.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/engine.h"
#include "platform/services/analytics.h"
#include "platform/standard_systems.h"
#include "platform/store/sqlite_store.h"

namespace kh {
namespace fs = std::filesystem;

namespace {
// Taken while the program's statics are set up, before main: the trace's first mark.
const std::int64_t kStaticsNs = StartupTrace::NowNs();
const long kStaticsKb = StartupTrace::PeakKb();
}  // namespace

GameApp::GameApp(AppOptions options) : options_(std::move(options)) {
  trace_.MarkAt("program loaded", kStaticsNs, kStaticsKb);
}

GameApp::~GameApp() {
  // The workers write to trace_, so they must have ended before the members go. A run refused
  // early in Start can get here with them still busy.
  WaitForBackgroundWork();
  // The scene goes before the store and analytics it writes to.
  engine_.reset();
  // PlayerPrefs and Analytics are given plain pointers, so both are let go before the objects
  // behind them are destroyed.
  if (PlayerPrefs::store() == store_.get()) PlayerPrefs::SetStore(nullptr);
  Analytics::SetCurrent(nullptr);
  store_.reset();
  analytics_.reset();
  // Set only when a recording made its own folder. The store is gone by now, and the error_code
  // form keeps a failed removal from throwing out of the destructor.
  if (!temporaryDataDir_.empty()) {
    std::error_code ec;
    fs::remove_all(temporaryDataDir_, ec);
  }
}

// Takes the place of the rest of OpenDataFolder on a replay. There is no folder that could fail,
// so it returns true, and the analytics get no file path.
bool GameApp::OpenReplayStore() {
  // A replay plays from the values the recording started with, in memory: the player's own store
  // is neither read nor written.
  auto memory = std::make_unique<MemoryStore>();
  for (const auto& [key, value] : replay_->store) {
    // get_if gives null for the wrong type, so integer and float are tried in turn and what
    // remains is a string. The type is kept: a recorded float 1.0 goes back through SetFloat, not
    // SetInt.
    if (auto* i = std::get_if<std::int32_t>(&value)) memory->SetInt(key, *i);
    else if (auto* f = std::get_if<float>(&value)) memory->SetFloat(key, *f);
    else memory->SetString(key, std::get<std::string>(value));
  }
  memory->Flush();
  store_ = std::move(memory);
  PlayerPrefs::SetStore(store_.get());
  analytics_ = std::make_unique<LocalAnalytics>();
  Analytics::SetCurrent(analytics_.get());
  analytics_->Initialise(true);
  return true;
}

bool GameApp::OpenDataFolder(std::string* error) {
  if (replay_) return OpenReplayStore();
  std::error_code ec;
  if (!options_.renderAudio.empty() && !options_.dataDirGiven) {
    // A recording starts from a fresh store (sound on, nothing played) and leaves the player's alone.
    std::string pattern = (fs::temp_directory_path(ec) / "keyhole-audio-XXXXXX").string();
    // mkdtemp replaces the X's in place, hence the writable pattern.data(). The name is kept so
    // that the destructor can remove the folder.
    if (!ec && mkdtemp(pattern.data())) {
      temporaryDataDir_ = pattern;
      options_.dataDir = pattern;
    }
  }
  fs::create_directories(options_.dataDir, ec);
  if (ec || !fs::is_directory(options_.dataDir)) {
    std::string why = "cannot use the data folder " + options_.dataDir + ": " +
                      (ec ? ec.message() : std::string("it is not a folder"));
    // A folder the player named must be usable; the default one failing (a read-only home, a full
    // quota) must not keep the game from starting.
    if (options_.dataDirGiven) {
      *error = why;
      return false;
    }
    std::cerr << "keyhole: " << why << "; playing from the defaults, and progress will not be saved\n";
  }
  std::string problem;
  store_ = SqliteStore::Open((fs::path(options_.dataDir) / "keyhole.db").string(), &problem);
  // An unreadable or busy store is not fatal: the game starts from what could be read, or the
  // defaults, and says so once.
  if (!problem.empty() && !(ec && !options_.dataDirGiven)) std::cerr << ("keyhole: " + problem + "\n");
  PlayerPrefs::SetStore(store_.get());
  StoreTrace::InstallFromEnvironment(*store_);
  analytics_ = std::make_unique<LocalAnalytics>((fs::path(options_.dataDir) / "analytics.jsonl").string());
  Analytics::SetCurrent(analytics_.get());
  analytics_->Initialise(true);
  return true;
}

bool GameApp::StartEngine(std::string* error) {
  std::unique_ptr<Backend> backend;
  if (options_.headless) backend = std::make_unique<HeadlessBackend>();
  else backend = std::make_unique<SdlGlBackend>();
  // The raw pointer is taken before ownership moves on, because StepFrame asks it for finished().
  // The wrapper keeps a reference to *replay_, which therefore has to outlive the engine.
  if (replay_) {
    auto replaying = std::make_unique<ReplayBackend>(std::move(backend), *replay_);
    replayBackend_ = replaying.get();
    backend = std::move(replaying);
  }
  engine_ = std::make_unique<Engine>(std::move(backend));
  BackendConfig config;
  config.width = options_.width;
  config.height = options_.height;
  // The default phone-shaped window is taller than many desktop displays: unless a size was
  // asked for (or a recording sets it), it is made to fit.
  config.fitDisplay = !options_.sizeGiven && !replay_;
  std::string why;
  if (!engine_->Init(config, &why)) {
    *error = "the window could not be opened (" + why +
             "). With no display, run offscreen with SDL_VIDEODRIVER=offscreen (and SDL_AUDIODRIVER=dummy "
             "where there is no sound device), or use --headless.";
    return false;
  }
  // The fitted size goes back into the options and the recording, because a replay opens at the
  // recorded size without fitting. If 720 x 1280 is fitted to 540 x 960, the recording has to say
  // 540 x 960, or its input would meet another layout.
  if (int w = 0, h = 0; engine_->backend().FittedWindowSize(&w, &h)) {
    Log::Info("The window is {0} x {1}, made to fit the display; --width and --height set it", w, h);
    options_.width = w;
    options_.height = h;
    if (record_) {
      record_->width = w;
      record_->height = h;
    }
  }
  trace_.Mark(options_.headless ? "headless engine" : "window and GL context");
  engine_->SetStore(store_.get());
  InstallStandardSystems(*engine_);
  if (record_) {
    record_->startTime = engine_->startTime();
    record_->fixedStep = engine_->backend().FixedStep();
    // Adds one entry per polled frame, with its events copied; ReplayBackend hands them out again
    // in the same order.
    engine_->onFramePolled = [this](const std::vector<InputEvent>& events, double now) {
      record_->frames.push_back({now, events});
    };
  }
  if (!options_.renderAudio.empty()) {
    recorder_ = std::make_unique<AudioRecorder>(*engine_);
  }
  // The window back end plays through the mixer (silent, with one warning, without a device);
  // headless keeps the recording null device.
  if (!options_.headless) {
    InstallSdlMixerAudio(*engine_);
    trace_.Mark("audio device opened");
  }
  return true;
}

// Reads the script but does not start it, since the runner needs the engine's step; StartScript
// takes script_ later. Having no script counts as success.
bool GameApp::LoadScript(std::string* error) {
  if (options_.script.empty()) return true;
  ScriptParser::Result parsed = ScriptParser::ParseFile(options_.script);
  if (!parsed.ok()) {
    *error = parsed.error;
    return false;
  }
  script_ = std::move(parsed.commands);
  return true;
}

// Must follow StartEngine, as the runner is given the back end's fixed step (on a replay, the
// recorded one). The option is tested rather than script_, which is moved out below.
void GameApp::StartScript() {
  if (options_.script.empty()) return;
  ScriptRunner::Hooks hooks;
  hooks.buildReport = [this] { return Report::Build(*engine_); };
  hooks.writeReport = [](const nlohmann::json& r, const std::string& file, std::string* why) {
    return Report::Write(r, file, why);
  };
  hooks.screenshot = [this](const std::string& file, std::string* why) { return Screenshot(file, why); };
  runner_ = std::make_unique<ScriptRunner>(std::move(script_), std::move(hooks), engine_->backend().FixedStep(),
                                           options_.script == "-" ? "standard input" : options_.script);
}

// Fills the shared MainSceneSettings with the levels; BuildScene adds the sounds and the chosen
// level to the same object before the scene is registered. On failure the settings are left as
// they were.
bool GameApp::LoadContent(std::string* error) {
  std::string dir = DefaultContentDir();
  ContentResult<LevelSet> levels =
      options_.catalogue.empty() ? LoadAllLevels(dir) : LoadLevelsFromCatalogue(options_.catalogue);
  if (!levels) {
    *error = "the levels " + (options_.catalogue.empty() ? "in " + dir : "of " + options_.catalogue) +
             " could not be loaded: " + levels.error();
    return false;
  }
  MainSceneConfig& config = MainSceneSettings();
  config.levelPrefabs = LevelFactory::MakeLevelPrefabs(*levels);
  config.levelLoopIndices = levels->catalogue.levelLoopIndices;
  config.newMapLevels = levels->catalogue.newMapLevels;
  return true;
}

void GameApp::StartBackgroundWork() {
  if (!background_.empty()) return;
  // launch::async starts the work at once. A deferred task would not run until something waited
  // for it, and no time would be saved.
  background_.push_back(std::async(std::launch::async, [this] {
    UiArt();
    trace_.Mark("UI sprites drawn (on a worker)");
  }));
  // For the demo, BuildScene returns before it reads Sounds(), so they are not prepared.
  if (!options_.demo)
    background_.push_back(std::async(std::launch::async, [this] {
      Sounds();
      trace_.Mark("sounds synthesised (on a worker)");
    }));
}

// wait leaves a future valid, so BuildScene and the destructor can both call this; once the work
// has ended it returns at once.
void GameApp::WaitForBackgroundWork() {
  for (std::future<void>& work : background_)
    if (work.valid()) work.wait();
}

void GameApp::BuildScene() {
  Scene& scene = engine_->scene();
  if (options_.demo) {
    scene.SetBuilder(0, [](Scene& s) { BuildDemoScene(s); });
    scene.LoadNow(0);
    return;
  }
  MainSceneConfig& config = MainSceneSettings();
  WaitForBackgroundWork();
  trace_.Mark("waited for sounds and sprites");
  for (const auto& clip : Sounds().All())
    if (clip) config.sounds[clip->name] = clip;
  // The custom level is a setting of the scene: every load (retry, next) plays it.
  config.customLevelNum = options_.level.value_or(-1);
  GameController::devKeysEnabled = options_.devKeys;
  FpsOverlaySwitch::developerKeyEnabled = options_.devKeys;
  FpsOverlaySwitch::shown = options_.fps;
  RegisterMainScene(scene);
  scene.LoadNow(0);
}

// An absolute path is kept as it is. With the folder "shots", "a.png" becomes "shots/a.png".
std::string GameApp::ScreenshotPath(const std::string& file) const {
  fs::path p(file);
  if (p.is_relative() && !options_.screenshotDir.empty()) p = fs::path(options_.screenshotDir) / p;
  return p.string();
}

bool GameApp::Screenshot(const std::string& file, std::string* error) {
  std::string path = ScreenshotPath(file);
  std::error_code ec;
  if (auto dir = fs::path(path).parent_path(); !dir.empty()) fs::create_directories(dir, ec);
  return engine_->backend().Screenshot(path, error);
}

// Lets the script or the bot act, tests the end conditions, then runs one engine frame. The
// drivers go first so that finished() and done() are up to date when they are tested.
bool GameApp::StepFrame() {
  if (replayBackend_ && replayBackend_->finished()) return false;
  if (runner_) runner_->BeforeFrame(*engine_);
  if (bot_) bot_->BeforeFrame(*engine_);
  // A frame count replaces the script's and the bot's own ends: with a count of 300, the run goes
  // on to 300 frames even if the script finishes sooner.
  if (options_.frames) {
    if (framesRun_ >= *options_.frames) return false;
  } else if ((runner_ && runner_->finished()) ||
             (bot_ && bot_->done() && !(recorder_ && recordingTailFrames_-- > 0))) {
    // With a recorder, a finished bot gets here after 120 more frames: the counter falls by one at
    // each test, from 120 down to 0, and 0 > 0 then fails.
    return false;
  } else if (bot_ && framesRun_ >= kBotFramesPerLevel * long(options_.autoplayLevels)) {
    // A level the bot cannot win would otherwise keep a headless run going for ever.
    botStuck_ = true;
    return false;
  }
  // Tested after BeforeFrame, so a command that has just failed stops the run before another
  // frame, with or without a frame count.
  if (runner_ && !runner_->error().empty()) return false;
  if (!engine_->RunFrame()) return false;
  if (recorder_) recorder_->Advance(Time::unscaledDeltaTime);
  // Counted after the frame, so it is still 0 while the first one is drawn; Start's afterRender
  // hook relies on that.
  ++framesRun_;
  return true;
}

void GameApp::RunLoop() {
  while (StepFrame()) {
  }
}

// Writes the results and settles the exit code. A later step does not replace an earlier code with
// its own: after an unwritten report (2), a stuck bot does not make it 3.
int GameApp::Finish() {
  int code = 0;
  if (!options_.report.empty()) {
    std::string why;
    if (!Report::Write(Report::Build(*engine_), options_.report, &why)) {
      std::cerr << ("keyhole: " + why + "\n");
      code = 2;
    }
  }
  if (runner_) {
    if (!runner_->error().empty()) {
      std::cerr << ("keyhole: " + runner_->error() + "\n");
      code = 2;
    } else if (!runner_->failures().empty() && code == 0) {
      std::cerr << ("keyhole: " + std::to_string(runner_->failures().size()) + " expectation(s) of the script failed\n");
      code = 3;
    }
  }
  if (botStuck_) {
    // 3600 frames are a minute at 60 a second. For two levels the limit is 108000 frames, shown as
    // 30 minutes.
    std::cerr << ("keyhole: the bot won " + std::to_string(bot_->levelsWon()) + " of " +
                  std::to_string(options_.autoplayLevels) + " level(s) in " +
                  std::to_string(framesRun_ / 3600) + " minutes of play and gave up\n");
    if (code == 0) code = 3;
  }
  if (record_) {
    std::string why;
    if (!record_->Save(options_.record, &why)) {
      std::cerr << "keyhole: " << why << "\n";
      if (code == 0) code = 2;
    }
  }
  if (recorder_) {
    if (!SaveSystem::GetSoundState())
      std::cerr << "keyhole: sound is off in the settings of " << options_.dataDir
                << ", so the recording is silent\n";
    std::string why;
    if (!recorder_->Finish(options_.renderAudio, options_.renderAudioPicture, std::cout, &why)) {
      std::cerr << "keyhole: " << why << "\n";
      if (code == 0) code = 2;
    }
  }
  // Comes after the results, so that what changed in play is flushed before the exit code goes
  // back.
  if (store_) store_->Flush();
  if (options_.offscreenDemo)
    std::cout << ("keyhole: the demo is over; " + std::to_string(screenshots_) +
                  " screenshots of it are in " + options_.screenshotDir + "\n")
              << std::flush;
  return code;
}

// The order matters. replay_ must be loaded before OpenDataFolder, which looks at it to choose the
// store, and the engine must be up before the script, the bot and the scene use it. A return of
// false skips Finish, so no report or recording is written.
bool GameApp::Start(int* exitCode) {
  trace_.Mark("command line read");
  std::string error;
  if (options_.checkContent) {
    *exitCode = options_.catalogue.empty()
                    ? RunContentCheck(std::cout, DefaultContentDir(), HudLayout::ReferenceOpenParts())
                    : RunContentCheckOfCatalogue(std::cout, options_.catalogue,
                                                 HudLayout::ReferenceOpenParts());
    return false;
  }
  StartBackgroundWork();
  // Everything that can be refused is read first: a bad script or a broken level file stops the
  // run before the save store is opened.
  if (!LoadScript(&error) || (!options_.demo && !LoadContent(&error))) {
    std::cerr << ("keyhole: " + error + "\n");
    *exitCode = 2;
    return false;
  }
  trace_.Mark("levels read and checked");
  if (!options_.replay.empty()) {
    std::optional<Recording> loaded = Recording::Load(options_.replay, kGameVersion, &error);
    if (!loaded) {
      std::cerr << "keyhole: " << error << "\n";
      *exitCode = 2;
      return false;
    }
    replay_ = std::make_unique<Recording>(std::move(*loaded));
    // The run is set up as it was recorded.
    if (replay_->level) options_.level = replay_->level;
    // These override the command line: with another seed or window size, the recorded input would
    // fall on a different game.
    options_.seed = replay_->seed;
    options_.width = replay_->width;
    options_.height = replay_->height;
    options_.devKeys = replay_->devKeys;
  }
  if (!OpenDataFolder(&error)) {
    std::cerr << ("keyhole: " + error + "\n");
    *exitCode = 2;
    return false;
  }
  trace_.Mark("save store opened");
  if (!options_.record.empty()) {
    // The seed is always written down; without --seed it is the one the game starts with anyway.
    if (!options_.seed) options_.seed = Random::kDefaultSeed;
    record_ = std::make_unique<Recording>();
    record_->version = kGameVersion;
    record_->seed = *options_.seed;
    record_->level = options_.level;
    record_->width = options_.width;
    record_->height = options_.height;
    record_->devKeys = options_.devKeys;
    // Copied before the scene exists and can write anything, since a replay has to begin from the
    // same values.
    record_->store = store_->values();
  }
  // Seeded before the engine and the scene are made, so that what they draw at random follows from
  // it.
  if (options_.seed) Random::Seed(*options_.seed);
  if (!StartEngine(&error)) {
    std::cerr << ("keyhole: " + error + "\n");
    *exitCode = 1;
    return false;
  }
  StartScript();
  if (options_.autoplay) {
    AutoplayBot::Settings settings;
    settings.levelsToWin = options_.autoplayLevels;
    if (!options_.screenshotDir.empty() && engine_->backend().drawsPixels())
      settings.onMoment = [this](const std::string& moment) {
        std::string why;
        std::string file = moment + ".png";
        if (Screenshot(file, &why)) {
          ++screenshots_;
          // One line a level; each picture's path only when asked for (--verbose).
          const bool won = moment.size() > 4 && moment.compare(moment.size() - 4, 4, "-won") == 0;
          if (options_.verbose)
            std::cout << ("keyhole: screenshot " + ScreenshotPath(file) + "\n") << std::flush;
          // Cuts the four characters of "-won": "level-3-won" becomes "level-3" and then "level
          // 3". Other moments are cut too, but the result is printed just for won ones.
          std::string level = moment.substr(0, moment.size() - 4);
          std::replace(level.begin(), level.end(), '-', ' ');
          if (!options_.verbose && won)
            std::cout << ("keyhole: " + level + " won; " +
                          std::to_string(screenshots_) + " screenshots so far\n")
                      << std::flush;
        } else {
          std::cerr << ("keyhole: " + why + "\n");
        }
      };
    bot_ = std::make_unique<AutoplayBot>(std::move(settings));
  }
  BuildScene();
  trace_.Mark("scene built");
  // The first frame: the level drawn, ready for taps. Timed to the end of its drawing, not to the
  // wait for the next frame that follows.
  engine_->afterRender = [this] {
    if (framesRun_ == 0) trace_.Mark("first frame drawn");
  };
  // The first frame goes through StepFrame like the rest, so it is counted and can already end the
  // run. Start returns true even then, and Run goes straight on to Finish.
  running_ = StepFrame();
  engine_->afterRender = nullptr;
  trace_.WriteToEnvironmentFd();
  return true;
}

int GameApp::Run() {
  int code = 0;
  if (!Start(&code)) return code;
  if (running_) RunLoop();
  return Finish();
}

}  // namespace kh
