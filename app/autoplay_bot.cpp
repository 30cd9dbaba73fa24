#include "app/autoplay_bot.h"

#include <algorithm>
#include <cmath>

#include "app/automation/screen_locator.h"
#include "game/clues/clue_element.h"
#include "game/clues/clue_manager.h"
#include "game/flow/game_controller.h"
#include "game/core/main_controller.h"
#include "game/core/save_system.h"
#include "game/goals/clue_list_item.h"
#include "game/hint/hint_booster.h"
#include "game/home/homepage_manager.h"
#include "game/hud/ui_controller.h"
#include "game/hud/win_panel_view.h"
#include "game/interaction/breakable_object.h"
#include "game/interaction/interaction_detection.h"
#include "game/onboarding/tutorial_status.h"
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
// Looks (of kLook frames) the bot waits for the win panel's coins before moving on anyway.
constexpr int kCoinWaitLimit = 150;
constexpr int kMaxTapsPerClue = 6;
constexpr int kMaxPansPerClue = 24;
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
  if (HandleWin(engine) || HandleFail(engine) || HandleHomePage(engine) || HandleTutorial(engine) ||
      HandleHintMode(engine) || HuntClue(engine) || HandlePrompt(engine))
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

bool AutoplayBot::HandleWin(Engine& engine) {
  if (MainController::CurrentState() != GameState::Levelwin) return false;
  if (!counted_) {
    counted_ = true;
    waitedForCoins_ = 0;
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
  // A player watches the coins come in before moving on, and so does the picture.
  if (auto* panel = engine.scene().FindObjectOfType<WinPanelView>(true);
      panel && panel->stage() != "done" && ++waitedForCoins_ < kCoinWaitLimit) {
    rest_ = kLook;
    return true;
  }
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

bool AutoplayBot::HandleTutorial(Engine& engine) {
  // A tutorial under way is followed as a new player follows it: Continue, the button copy, then
  // whatever the hand points at.
  TutorialStatus t = CurrentTutorial(engine.scene());
  if (!t.name) return false;
  const std::string name = t.name, step = t.step ? t.step : "";
  if (name == "firstLevel" && step == "continue") {
    if (GameObject* b = ScreenLocator::FindActive(engine.scene(), "ContinueButton", true))
      if (auto* button = b->GetComponent<Button>(); button && Pressable(*button)) {
        Press(*button);
        return true;
      }
    rest_ = kLook;
    return true;
  }
  if (name == "hint" && step == "button") {
    if (GameObject* b = ScreenLocator::FindActive(engine.scene(), "HintTutorialButton", true))
      if (auto* button = b->GetComponent<Button>(); button && Pressable(*button)) {
        Press(*button);
        return true;
      }
    rest_ = kLook;
    return true;
  }
  if (name == "hint") return false;  // the hint mode's rows: picked as any hint is
  const bool pointing = (name == "firstLevel" && step == "point") || (name == "interactive" && step == "tap");
  if (!pointing) {
    // Moving, fading or waiting: the first level's room is not the player's yet; the opening
    // tutorial's first seconds are ordinary play.
    if (name == "interactive" && step == "wait") return false;
    if (name == "firstLevel" && step == "explore") return false;
    rest_ = kLook;
    return true;
  }
  Camera* cam = Camera::main();
  GameObject* target = InteractionDetection::tutorialFocus.get();
  std::optional<glm::vec2> at = t.hand;
  if (cam && target) {
    // The fingertip, when the room under it is the thing shown; else a clear point on it.
    RaycastHit hit;
    bool onTarget = at && Physics::Raycast(cam->ScreenPointToRay(*at), hit) &&
                    InteractionDetection::TutorialAllows(hit.gameObject());
    if (!onTarget) at = OpenPointOn(*cam, *target);
  }
  if (!at) {
    rest_ = kLook;
    return true;
  }
  QueueTap(*at);
  rest_ = kAfterButton;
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
    taps_ = pans_ = zooms_ = zoomOuts_ = 0;
    lastAt_.reset();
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
  // The chosen point may sit under the HUD while another part of the object is in the open.
  if (tappable && at && !OnOpenRoom(*at)) {
    GameObject* object = t->reachable ? (t->insideContainer && t->clue->breakableObject
                                             ? t->clue->breakableObject->gameObject()
                                             : t->clue->gameObject())
                                      : t->blocker;
    if (auto open = OpenPointOn(*cam, *object)) at = open;
  }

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
      QueueWheel(1.0f, *at);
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
    glm::vec2 middle = OpenRoomMiddle();
    bool onScreen = at && at->x >= 0 && at->y >= 0 && at->x <= float(Screen::width) && at->y <= float(Screen::height);
    ++pans_;
    rest_ = kAfterPan;
    // Far off the screen: first see more of the room.
    if (!onScreen && zoomOuts_ < 4) {
      QueueWheel(-1.0f, middle);
      ++zoomOuts_;
      lastAt_.reset();
      return true;
    }
    // The camera stops at the room's edges: when the last drag did not move the clue, change the
    // zoom instead. Closer in, the view can move further; further out it shows more of the room.
    bool stuck = at && lastAt_ && glm::distance(*at, *lastAt_) < 4.0f;
    lastAt_ = at;
    if (stuck) {
      QueueWheel(onScreen ? 1.0f : -1.0f, middle);
      return true;
    }
    // Drag the room so the clue comes towards the middle of the open room: the world follows
    // the finger.
    glm::vec2 toward = at ? (middle - *at) : glm::vec2((pans_ % 2 ? -1.0f : 1.0f) * 200.0f, 0.0f);
    float limit = float(std::min(Screen::width, Screen::height)) * 0.45f;
    if (glm::length(toward) > limit) toward = glm::normalize(toward) * limit;
    glm::vec2 from = middle - toward * 0.5f;
    QueueDrag(from, from + toward, 12);
    return true;
  }
  givenUp_.push_back(target_);
  target_.clear();
  rest_ = kLook;
  return true;
}

std::optional<glm::vec2> AutoplayBot::OpenPointOn(const Camera& cam, const GameObject& object) {
  auto* collider = object.GetComponent<Collider>();
  if (!collider || !collider->isActiveAndEnabled()) return std::nullopt;
  // Points over the top of the object, centre first, where the first thing a ray meets is the
  // object itself and no UI covers the screen.
  const Bounds b = collider->bounds();
  constexpr int kGrid = 7;
  std::vector<glm::vec3> probes;
  for (int i = 0; i < kGrid; ++i)
    for (int j = 0; j < kGrid; ++j) {
      float u = (float(i) + 0.5f) / kGrid * 2.0f - 1.0f, v = (float(j) + 0.5f) / kGrid * 2.0f - 1.0f;
      probes.push_back({b.center.x + u * b.extents.x * 0.85f, b.max().y, b.center.z + v * b.extents.z * 0.85f});
    }
  std::stable_sort(probes.begin(), probes.end(), [&](const glm::vec3& p, const glm::vec3& q) {
    return glm::distance(glm::vec2(p.x, p.z), glm::vec2(b.center.x, b.center.z)) <
           glm::distance(glm::vec2(q.x, q.z), glm::vec2(b.center.x, b.center.z));
  });
  for (const glm::vec3& probe : probes) {
    glm::vec2 screen(cam.WorldToScreenPoint(probe));
    if (!OnOpenRoom(screen)) continue;
    RaycastHit hit;
    if (Physics::Raycast(cam.ScreenPointToRay(screen), hit) && hit.gameObject() == &object) return screen;
  }
  return std::nullopt;
}

glm::vec2 AutoplayBot::OpenRoomMiddle() {
  // The longest run of open room down the middle column of the screen, between the HUD above
  // and the clue panel below.
  float x = float(Screen::width) * 0.5f;
  float bestStart = 0.0f, bestLength = -1.0f, runStart = -1.0f;
  constexpr float kStep = 16.0f;
  for (float y = 0.0f; y <= float(Screen::height) + kStep; y += kStep) {
    bool open = y <= float(Screen::height) && OnOpenRoom({x, y});
    if (open && runStart < 0.0f) runStart = y;
    if (!open && runStart >= 0.0f) {
      if (y - runStart > bestLength) {
        bestLength = y - runStart;
        bestStart = runStart;
      }
      runStart = -1.0f;
    }
  }
  if (bestLength <= 0.0f) return {x, float(Screen::height) * 0.5f};
  return {x, bestStart + bestLength * 0.5f};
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

void AutoplayBot::QueueWheel(float delta, glm::vec2 at) {
  InputEvent move;
  move.type = InputEvent::Type::MouseMove;
  move.position = at;
  queue_.push_back({move});
  InputEvent e;
  e.type = InputEvent::Type::Wheel;
  e.position = at;
  e.wheel = {0.0f, delta};
  queue_.push_back({e});
}

}  // namespace kh
