#include "app/autoplay_bot.h"

#include <algorithm>
#include <cmath>

#include "app/automation/screen_locator.h"
#include "game/clues/clue_element.h"
#include "game/clues/clue_manager.h"
#include "game/flow/game_controller.h"
#include "game/flow/main_controller.h"
#include "game/flow/save_system.h"
#include "game/goals/clue_list_item.h"
#include "game/hint/hint_booster.h"
#include "game/home/homepage_manager.h"
#include "game/hud/ui_controller.h"
#include "platform/core/game_object.h"
#include "platform/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/widgets.h"

namespace kh {
namespace {

// Frames the bot waits after an action before it looks again, about as a quick player would.
constexpr int kAfterTap = 14;
constexpr int kAfterPan = 28;
constexpr int kAfterButton = 30;
constexpr int kLook = 6;
constexpr int kMaxTapsPerClue = 6;
constexpr int kMaxPansPerClue = 12;
constexpr float kEdge = 24.0f;  // pixels kept from the screen's edge

bool IsUnder(const GameObject* object, const GameObject* root) {
  for (const Transform* t = &object->transform(); t; t = t->parent())
    if (t->gameObject() == root) return true;
  return false;
}

bool Contains(const std::vector<std::string>& list, const std::string& s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

}  // namespace

AutoplayBot::AutoplayBot(Settings settings) : settings_(std::move(settings)) {}

void AutoplayBot::BeforeFrame(Engine& engine) {
  if (done_) return;
  if (next_ < queue_.size()) {
    for (const InputEvent& e : queue_[next_]) engine.Inject(e);
    if (++next_ == queue_.size()) {
      queue_.clear();
      next_ = 0;
    }
    return;
  }
  if (rest_ > 0) {
    --rest_;
    return;
  }
  Decide(engine);
}

void AutoplayBot::Moment(const std::string& what) {
  if (settings_.onMoment) settings_.onMoment("level-" + std::to_string(level_) + "-" + what);
}

void AutoplayBot::Decide(Engine& engine) {
  if (engine.paused()) return;
  Scene& scene = engine.scene();
  if (scene.loadCount() != load_) {
    // A new scene: a new level (or the same one again); the hunt starts over.
    load_ = scene.loadCount();
    counted_ = started_ = false;
    target_.clear();
    givenUp_.clear();
    taps_ = pans_ = zooms_ = 0;
  }
  if (UIController::instance) level_ = UIController::instance->currentLevelNumber;
  if (HandleWin(engine) || HandleFail(engine) || HandleHomePage(engine) || HandleHintMode(engine) ||
      HuntClue(engine) || HandlePrompt(engine))
    return;
  rest_ = kLook;
}

bool AutoplayBot::Pressable(const Button& button) {
  if (!button.gameObject()->activeInHierarchy() || !button.isActiveAndEnabled() || !button.IsInteractable())
    return false;
  auto at = ScreenLocator::UiElementCentre(*button.gameObject());
  if (!at || at->x < 0 || at->y < 0 || at->x > float(Screen::width) || at->y > float(Screen::height)) return false;
  EventSystem* events = EventSystem::current();
  if (!events) return true;
  // On top: the first thing the UI hits there is the button or something inside it.
  std::vector<Graphic*> hits = events->RaycastAll(*at);
  return !hits.empty() && IsUnder(hits.front()->gameObject(), button.gameObject());
}

Button* AutoplayBot::FindPressable(GameObject* root, const std::vector<std::string>& preferred) {
  if (!root || !root->activeInHierarchy()) return nullptr;
  Button* any = nullptr;
  for (Button* b : root->GetComponentsInChildren<Button>()) {
    if (!Pressable(*b)) continue;
    for (const std::string& word : preferred)
      if (b->gameObject()->name().find(word) != std::string::npos) return b;
    if (!any) any = b;
  }
  return preferred.empty() ? any : nullptr;
}

bool AutoplayBot::OnOpenRoom(glm::vec2 p) {
  if (p.x < kEdge || p.y < kEdge || p.x > float(Screen::width) - kEdge || p.y > float(Screen::height) - kEdge)
    return false;
  EventSystem* events = EventSystem::current();
  return !events || events->RaycastAll(p).empty();
}

void AutoplayBot::Press(Button& button) {
  if (auto at = ScreenLocator::UiElementCentre(*button.gameObject())) QueueTap(*at);
  rest_ = kAfterButton;
}

bool AutoplayBot::HandleWin(Engine&) {
  if (MainController::CurrentState() != GameState::Levelwin) return false;
  if (!counted_) {
    counted_ = true;
    ++levelsWon_;
    rest_ = 45;  // let the win panel come up before the picture
    return true;
  }
  UIController* ui = UIController::instance;
  Button* next = ui ? FindPressable(ui->winPanel.get(), {"Next"}) : nullptr;
  if (!next) {
    rest_ = kLook;
    return true;
  }
  // Next is offered once the win panel has paid the reward.
  if (levelsWon_ >= settings_.levelsToWin) {
    Moment("won");
    done_ = true;
    return true;
  }
  Moment("won");
  Press(*next);
  return true;
}

bool AutoplayBot::HandleFail(Engine&) {
  if (MainController::CurrentState() != GameState::Levelfail) return false;
  UIController* ui = UIController::instance;
  GameObject* panel = ui ? ui->failPanel.get() : nullptr;
  // Buy time when the coins are there, else try the level again.
  GameController* game = GameController::instance;
  bool canPay = game && SaveSystem::instance && SaveSystem::instance->GetSavedCoins() >= game->timeAdditionCost;
  Button* b = canPay ? FindPressable(panel, {"PlayOn", "Time", "Buy"}) : nullptr;
  if (!b) b = FindPressable(panel, {"Retry", "Restart"});
  if (b) Press(*b);
  else rest_ = kLook;
  return true;
}

bool AutoplayBot::HandleHomePage(Engine&) {
  HomepageManager* home = GenericSingletonClass<HomepageManager>::instance;
  if (!home || !home->HOMEObject || !home->HOMEObject->activeInHierarchy()) return false;
  if (Button* play = FindPressable(home->HOMEObject.get(), {"Play"})) Press(*play);
  else rest_ = kLook;
  return true;
}

bool AutoplayBot::HandleHintMode(Engine&) {
  HintBooster* hint = HintBooster::Instance;
  if (!hint || !hint->IsHintActive()) return false;
  if (hint->IsFocusing()) {
    rest_ = kLook;
    return true;
  }
  // In the hint mode the rows are buttons: the first row still to find is the pick.
  if (ClueManager* cm = ClueManager::Instance)
    for (const Handle<ClueListItem>& row : cm->CluesList())
      if (row && row->gameObject()->activeInHierarchy() && !row->ticked())
        if (Button* b = row->gameObject()->GetComponentInChildren<Button>(); b && Pressable(*b)) {
          Press(*b);
          return true;
        }
  rest_ = kLook;
  return true;
}

bool AutoplayBot::HandlePrompt(Engine& engine) {
  // A tutorial or another overlay waiting for a press: press its most telling button.
  static const std::vector<std::string> kPrompts = {"Continue", "Play", "Next", "Ok", "OK", "Start", "Tutorial", "Overlay"};
  UIController* ui = UIController::instance;
  for (Button* b : engine.scene().FindObjectsOfType<Button>()) {
    if (ui && ui->hintButton.get() == b) continue;
    const std::string& name = b->gameObject()->name();
    bool telling = false;
    for (const std::string& word : kPrompts) telling = telling || name.find(word) != std::string::npos;
    if (telling && Pressable(*b)) {
      Press(*b);
      return true;
    }
  }
  return false;
}

bool AutoplayBot::HuntClue(Engine&) {
  if (MainController::CurrentState() != GameState::Gameplay) return false;
  ClueManager* cm = ClueManager::Instance;
  if (!cm || !ClueManager::CanTap || cm->changingSet()) return false;
  if (!started_) {
    started_ = true;
    counter_ = cm->cluesCounter();
    Moment("start");
  }
  if (cm->cluesCounter() > counter_) {
    cluesFound_ += cm->cluesCounter() - counter_;
    counter_ = cm->cluesCounter();
    Moment("found-" + std::to_string(counter_));
  }

  // What the list asks for: the rows showing and not yet ticked, top to bottom.
  std::vector<TargetClue> targets = cm->ActiveTargets();
  std::vector<const TargetClue*> wanted;
  for (const Handle<ClueListItem>& row : cm->CluesList()) {
    if (!row || !row->gameObject()->activeInHierarchy() || row->ticked()) continue;
    for (const TargetClue& t : targets)
      if (t.name == row->gameObject()->name() && !Contains(givenUp_, t.name)) wanted.push_back(&t);
  }
  if (wanted.empty()) {
    if (!givenUp_.empty() && !targets.empty()) givenUp_.clear();  // look again at the hard ones
    return false;
  }
  const TargetClue* t = wanted.front();
  for (const TargetClue* w : wanted)
    if (w->name == target_) t = w;
  if (t->name != target_) {
    target_ = t->name;
    taps_ = pans_ = zooms_ = 0;
  }

  // Where a tap finds it as the room now looks: the clue, its container while it holds it, or
  // the drawer or door in front of it (a tap opens that first).
  Camera* cam = Camera::main();
  if (!cam) return false;
  bool tappable = t->reachable || t->blocker;
  glm::vec3 world = t->reachable ? t->tapPoint : (t->blocker ? t->blockerPoint : t->position);
  glm::vec3 screen = cam->WorldToScreenPoint(world);
  std::optional<glm::vec2> at;
  if (screen.z >= 0.0f) at = glm::vec2(screen);
  glm::vec2 centre(float(Screen::width) * 0.5f, float(Screen::height) * 0.5f);

  if (tappable && at && OnOpenRoom(*at)) {
    if (taps_ >= kMaxTapsPerClue) {
      givenUp_.push_back(target_);
      target_.clear();
      rest_ = kLook;
      return true;
    }
    // A tap that did not take (the clue moved, a drawer swung back) is tried again, closer in
    // after the second.
    if (taps_ == 2) {
      QueueWheel(1.0f);
      ++taps_;
      rest_ = kAfterPan;
      return true;
    }
    QueueTap(*at);
    ++taps_;
    rest_ = kAfterTap;
    return true;
  }

  if (pans_ < kMaxPansPerClue) {
    // Drag the room so the clue comes towards the middle: the world follows the finger.
    glm::vec2 toward = at ? (centre - *at) : glm::vec2(0.0f, 0.0f);
    if (!at) {
      // Behind the camera or nowhere: sweep instead.
      toward = glm::vec2((pans_ % 2 ? -1.0f : 1.0f) * 200.0f, 0.0f);
    }
    float limit = float(std::min(Screen::width, Screen::height)) * 0.35f;
    if (glm::length(toward) > limit) toward = glm::normalize(toward) * limit;
    // Start the drag in the open room above the clue panel.
    glm::vec2 from = centre + glm::vec2(0.0f, float(Screen::height) * 0.1f);
    if (!OnOpenRoom(from) || !OnOpenRoom(from + toward)) from = centre;
    QueueDrag(from, from + toward, 12);
    ++pans_;
    rest_ = kAfterPan;
    if (pans_ % 4 == 0) {
      // Panning alone does not bring it into the open: see more of the room.
      QueueWheel(-1.0f);
      ++zooms_;
    }
    return true;
  }
  givenUp_.push_back(target_);
  target_.clear();
  rest_ = kLook;
  return true;
}

void AutoplayBot::QueueTap(glm::vec2 at) {
  InputEvent down;
  down.type = InputEvent::Type::TouchDown;
  down.position = at;
  InputEvent up = down;
  up.type = InputEvent::Type::TouchUp;
  queue_.push_back({down});
  queue_.push_back({up});
}

void AutoplayBot::QueueDrag(glm::vec2 from, glm::vec2 to, int frames) {
  InputEvent e;
  e.type = InputEvent::Type::TouchDown;
  e.position = from;
  queue_.push_back({e});
  for (int i = 1; i <= frames; ++i) {
    e.type = InputEvent::Type::TouchMove;
    e.position = from + (to - from) * (float(i) / float(frames));
    queue_.push_back({e});
  }
  e.type = InputEvent::Type::TouchUp;
  queue_.push_back({e});
}

void AutoplayBot::QueueWheel(float delta) {
  InputEvent e;
  e.type = InputEvent::Type::Wheel;
  e.wheel = {0.0f, delta};
  queue_.push_back({e});
}

}  // namespace kh
