/*
 * Plays the real game headless with random input drawn from a seed, and notes each broken rule it
 * sees. Play sets the game up, then steps frame by frame: a step picks a gesture when none is
 * pending, injects one frame of its events, runs the engine for that frame and checks coins and
 * clues. Two listeners watch state changes and collected clues while the engine runs, so they
 * share flags and counters with the step. Choices and outcomes are folded into a hash that ends in
 * the fingerprint. The events and scene settings are global, so runs must follow one another, not
 * overlap.
 */
#include "tests/reliability/monkey.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>

#include "app/automation/screen_locator.h"
#include "content/catalogue.h"
#include "tests/support/game_services.h"
#include "game/clues/clue_element.h"
#include "game/clues/clue_manager.h"
#include "game/clues/level_factory.h"
#include "game/flow/game_controller.h"
#include "game/core/game_state.h"
#include "game/core/main_controller.h"
#include "game/core/save_system.h"
#include "game/scene/main_scene.h"
#include "platform/audio/audio_source.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/engine.h"
#include "platform/services/analytics.h"
#include "platform/services/haptics.h"
#include "platform/standard_systems.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/widgets.h"

namespace kh {
namespace {

using Frame = std::vector<InputEvent>;

InputEvent Ev(InputEvent::Type type, glm::vec2 at = {}, int finger = 0) {
  InputEvent e;
  e.type = type;
  e.position = at;
  e.fingerId = finger;
  return e;
}

const char* StateName(GameState s) {
  switch (s) {
    case GameState::None: return "None";
    case GameState::Loaded: return "Loaded";
    case GameState::Gameplay: return "Gameplay";
    case GameState::Levelwin: return "Levelwin";
    case GameState::Levelfail: return "Levelfail";
  }
  return "?";
}

// The changes the flow makes by itself; the developer keys may also win or fail from any state.
bool Allowed(GameState from, GameState to, bool devKeyThisFrame) {
  using S = GameState;
  if (from == to) return false;  // an equal write raises nothing
  if (to == S::Loaded) return from == S::None;
  if (to == S::Gameplay) return from != S::Levelwin || devKeyThisFrame;  // bought lives: any but a won level
  if (devKeyThisFrame && (to == S::Levelwin || to == S::Levelfail)) return true;
  if (to == S::Levelwin || to == S::Levelfail) return from == S::Gameplay;
  return false;
}

class Monkey {
 public:
  explicit Monkey(const MonkeyRun& run) : run_(run), rng_(run.seed) {}

  MonkeyFigures Play() {
    auto started = std::chrono::steady_clock::now();
    if (!Setup()) return figures_;
    // maxEvents alone does not end the run: with the events used up, play goes on until
    // minLevelLoads is reached too. maxFrames is the hard limit, and ten violations stop the run
    // early.
    while ((figures_.events < run_.maxEvents || figures_.levelLoads < run_.minLevelLoads) &&
           figures_.frames < run_.maxFrames && figures_.violations.size() < 10) {
      Step();
    }
    Teardown();
    // The time taken stays out of the fingerprint, because it differs between two runs that
    // otherwise played the same.
    std::ostringstream digest;
    digest << figures_.events << "/" << figures_.frames << "/" << figures_.levelLoads << "/" << figures_.wins << "/"
           << figures_.fails << "/" << figures_.purchases << "/" << figures_.cluesFound << "/" << hash_;
    figures_.fingerprint = digest.str();
    figures_.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return figures_;
  }

 private:
  bool Setup() {
    previousSink_ = Log::SetSink([](LogLevel, const std::string&) {});
    services_.Install(run_.seed, /*devKeys=*/true);
    auto levels = LoadAllLevels(DefaultContentDir());
    if (!levels) {
      figures_.violations.push_back("the shipped levels did not load: " + levels.error());
      return false;
    }
    // The scene settings must be filled before LoadNow below builds the scene from them.
    MainSceneSettings().levelPrefabs = LevelFactory::MakeLevelPrefabs(*levels);
    MainSceneSettings().levelLoopIndices = levels->catalogue.levelLoopIndices;
    MainSceneSettings().newMapLevels = levels->catalogue.newMapLevels;

    // Added before the scene loads, so that changes made during the load are judged as well. The
    // factor 7 keeps the two states apart: a change and its reverse mix in different numbers.
    stateListener_ = MainController::GameStateChanged.Add([this](GameState now, GameState before) {
      if (!Allowed(before, now, devKeyFrame_))
        Violation(std::string("state ") + StateName(before) + " -> " + StateName(now));
      if (now == GameState::Levelwin) ++figures_.wins;
      if (now == GameState::Levelfail) ++figures_.fails;
      Mix(int(before) * 7 + int(now));
    });
    // Clues are told apart by object name, so names must be unique within a level. Step empties
    // the set when a scene loads, since the same names may come again.
    clueListener_ = ClueElement::OnAnyClueCollected.Add([this](ClueElement* clue) {
      if (!clue) return;
      if (!collected_.insert(clue->gameObject()->name()).second)
        Violation("clue " + clue->gameObject()->name() + " collected twice");
      ++figures_.cluesFound;
    });

    engine_ = std::make_unique<Engine>(std::make_unique<HeadlessBackend>());
    std::string error;
    if (!engine_->Init(BackendConfig{}, &error)) {
      figures_.violations.push_back("the engine did not start: " + error);
      return false;
    }
    engine_->SetStore(&services_.store);
    InstallStandardSystems(*engine_);
    RegisterMainScene(engine_->scene());
    engine_->scene().LoadNow(0);
    return true;
  }

  // The listeners go first, so nothing raised while the engine is torn down is counted. The engine
  // goes before the services because it was given a pointer to their store.
  void Teardown() {
    MainController::GameStateChanged.Remove(stateListener_);
    ClueElement::OnAnyClueCollected.Remove(clueListener_);
    engine_.reset();
    services_.Uninstall();
    Log::SetSink(previousSink_);
  }

  // Multiplying after each xor makes the order of the values count, not just which values came.
  // Overflow simply wraps, as the type is unsigned.
  void Mix(std::uint64_t v) { hash_ = (hash_ ^ v) * 1099511628211ull; }

  // The frame number is the count of finished frames. In the very first frame a listener, called
  // inside RunFrame, reports frame 0, while Check, called after the count went up, reports frame
  // 1.
  void Violation(const std::string& what) {
    if (figures_.violations.size() < 10)
      figures_.violations.push_back("frame " + std::to_string(figures_.frames) + ": " + what);
  }

  // Both ends are included. Every draw moves the one generator on, so adding, removing or
  // reordering a draw changes the rest of the run for a given seed.
  int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  float Real(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
  // The braces matter: they fix that x is drawn before y, where constructor arguments in
  // parentheses may be evaluated in either order. Points reach 20 pixels past each edge, to try
  // input outside the screen.
  glm::vec2 AnyPoint() { return {Real(-20.0f, float(Screen::width) + 20.0f), Real(-20.0f, float(Screen::height) + 20.0f)}; }

  std::vector<Button*> PressableButtons() {
    std::vector<Button*> out;
    for (Button* b : engine_->scene().FindObjectsOfType<Button>())
      if (b->gameObject()->activeInHierarchy() && b->isActiveAndEnabled() && b->IsInteractable()) out.push_back(b);
    return out;
  }

  // Entry i is added to the i-th frame from now, and the queue grows as needed.
  void Queue(std::vector<Frame> frames) {
    for (size_t i = 0; i < frames.size(); ++i) {
      if (queue_.size() <= i) queue_.emplace_back();
      for (InputEvent& e : frames[i]) queue_[i].push_back(e);
    }
  }

  // Picks the next gesture. Panels that end a level get more clicks, so that levels move on.
  void Choose() {
    GameState state = MainController::CurrentState();
    bool ended = state == GameState::Levelwin || state == GameState::Levelfail;
    int pick = Uniform(0, 99);
    // Picks 0 to 39 all become a button press here, so its chance rises from 20 in 100 to 60 in
    // 100.
    if (ended && pick < 40) pick = 40;  // a button
    if (pick < 22) {  // tap or short hold, by finger or mouse
      glm::vec2 at = AnyPoint();
      int hold = Uniform(0, 30);
      bool mouse = Uniform(0, 3) == 0;
      // A hold of 0 still gives two frames, so press and release never share one; a hold of 30
      // gives 32.
      std::vector<Frame> f(size_t(hold + 2));
      f[0].push_back(Ev(mouse ? InputEvent::Type::MouseDown : InputEvent::Type::TouchDown, at));
      f.back().push_back(Ev(mouse ? InputEvent::Type::MouseUp : InputEvent::Type::TouchUp, at));
      Queue(std::move(f));
    } else if (pick < 34) {  // drag
      glm::vec2 from = AnyPoint(), to = AnyPoint();
      int n = Uniform(1, 40);
      std::vector<Frame> f;
      f.push_back({Ev(InputEvent::Type::TouchDown, from)});
      for (int i = 1; i <= n; ++i) f.push_back({Ev(InputEvent::Type::TouchMove, from + (to - from) * (float(i) / float(n)))});
      f.push_back({Ev(Uniform(0, 9) == 0 ? InputEvent::Type::TouchCancel : InputEvent::Type::TouchUp, to)});
      Queue(std::move(f));
    } else if (pick < 40) {  // pinch
      glm::vec2 c = AnyPoint();
      float d0 = Real(10.0f, 600.0f), d1 = Real(10.0f, 600.0f);
      int n = Uniform(2, 30);
      std::vector<Frame> f;
      // Fingers 1 and 2 lie half of d to either side of the centre. From 100 to 400 in 3 moves,
      // the distances are 200, 300 and 400.
      auto fingers = [&](float d, InputEvent::Type t) {
        return Frame{Ev(t, c - glm::vec2(d / 2, 0), 1), Ev(t, c + glm::vec2(d / 2, 0), 2)};
      };
      f.push_back(fingers(d0, InputEvent::Type::TouchDown));
      for (int i = 1; i <= n; ++i) f.push_back(fingers(d0 + (d1 - d0) * float(i) / float(n), InputEvent::Type::TouchMove));
      f.push_back(fingers(d1, InputEvent::Type::TouchUp));
      Queue(std::move(f));
    } else if (pick < 60) {  // a button the player could press now
      std::vector<Button*> buttons = PressableButtons();
      // With nothing queued and no rest set, this step runs an idle frame and the next one chooses
      // again.
      if (buttons.empty()) return;
      Button* b = buttons[size_t(Uniform(0, int(buttons.size()) - 1))];
      auto at = ScreenLocator::UiElementCentre(*b->gameObject());
      if (!at) return;
      Mix(std::hash<std::string>{}(b->gameObject()->name()));
      Queue({{Ev(InputEvent::Type::TouchDown, *at)}, {Ev(InputEvent::Type::TouchUp, *at)}});
    } else if (pick < 68) {  // wheel
      InputEvent e = Ev(InputEvent::Type::Wheel, AnyPoint());
      e.wheel = {0.0f, Real(-6.0f, 6.0f)};
      Queue({{Ev(InputEvent::Type::MouseMove, e.position), e}});
    } else if (pick < 80) {  // a key: mostly the developer keys
      // The win and fail keys c and f stand twice each, so they make up 4 of the 10 entries.
      static const Key keys[] = {'r', 'c', 'f', 'c', 'f', 'x', Keys::Space, Keys::Escape, Keys::F1, '1'};
      InputEvent down = Ev(InputEvent::Type::KeyDown);
      down.key = keys[Uniform(0, int(std::size(keys)) - 1)];
      InputEvent up = down;
      up.type = InputEvent::Type::KeyUp;
      Queue({{down}, {up}});
    } else if (pick < 84) {  // the window goes to the background and comes back
      // At least two frames, so that losing and regaining focus fall in different ones.
      std::vector<Frame> f(size_t(Uniform(2, 40)));
      f.front().push_back(Ev(InputEvent::Type::FocusLost));
      f.back().push_back(Ev(InputEvent::Type::FocusGained));
      Queue(std::move(f));
    } else {  // let the game run a little
      rest_ = Uniform(1, 90);
    }
  }

  void Step() {
    if (queue_.empty() && rest_ == 0) Choose();
    Frame now;
    if (!queue_.empty()) {
      now = std::move(queue_.front());
      queue_.erase(queue_.begin());
    } else if (rest_ > 0) {
      --rest_;
    }
    // Set before RunFrame, because the state listener reads it during that frame. It excuses
    // changes in the frame of the key press only; later ones must meet the ordinary rules.
    devKeyFrame_ = false;
    for (const InputEvent& e : now) {
      if (e.type == InputEvent::Type::KeyDown && (e.key == 'c' || e.key == 'f')) devKeyFrame_ = true;
      engine_->Inject(e);
      ++figures_.events;
      Mix(std::uint64_t(e.type) * 31 + std::uint64_t(e.position.x) * 7 + std::uint64_t(e.position.y));
    }
    // The default of 100 must match the one in Check, or a store without the key would look like
    // coins gained or spent.
    std::int32_t coinsBefore = services_.store.GetInt("COINS", 100);
    int load = engine_->scene().loadCount();
    engine_->RunFrame();
    ++figures_.frames;
    // The reset has to come before Check: with 3 clues counted in the old level, a new one
    // starting at 0 would be reported as going back. Several loads within one frame count as one.
    if (engine_->scene().loadCount() != load) {
      ++figures_.levelLoads;
      collected_.clear();
      lastCounter_ = 0;
    }
    Check(coinsBefore);
  }

  void Check(std::int32_t coinsBefore) {
    std::int32_t coins = services_.store.GetInt("COINS", 100);
    if (coins < 0) Violation("coins " + std::to_string(coins));
    // A purchase is inferred from coins dropping across one frame, so a frame adds at most one,
    // and spending hidden by an equal gain in the same frame is not seen.
    if (coins < coinsBefore) ++figures_.purchases;
    if (ClueManager* clues = ClueManager::Instance) {
      int counter = clues->cluesCounter(), total = clues->totalClues();
      if (counter > total) Violation("clue counter " + std::to_string(counter) + " above the total " + std::to_string(total));
      if (counter < lastCounter_) Violation("clue counter went back to " + std::to_string(counter));
      lastCounter_ = counter;
      Mix(std::uint64_t(counter));
    }
    Mix(std::uint64_t(MainController::CurrentState()));
  }

  MonkeyRun run_;
  std::mt19937_64 rng_;
  MonkeyFigures figures_;
  // One entry for each coming frame, the front being the next to inject.
  std::vector<Frame> queue_;
  int rest_ = 0;
  bool devKeyFrame_ = false;
  int lastCounter_ = 0;
  std::set<std::string> collected_;
  std::uint64_t hash_ = 1469598103934665603ull;
  ListenerId stateListener_{};
  ListenerId clueListener_{};

  // Declared before the engine, so that it is destroyed after it: the engine points into its
  // store.
  GameServices services_;
  std::unique_ptr<Engine> engine_;
  Log::Sink previousSink_;
};

}  // namespace

MonkeyFigures RunMonkey(const MonkeyRun& run) { return Monkey(run).Play(); }

}  // namespace kh
