/*
 * Describes the running game as one JSON object and writes it to a file or to standard output.
 * Build passes a single object through the Add functions, which put their own keys into it; they
 * find the game's state through its global instances or by searching the scene. A part of the game
 * that is not there leaves its keys out, or leaves them null or at a default, so a report can be
 * taken at any stage of a run. AddPanels has to follow AddHud, as both write to the "panels"
 * entry.
 */
#include "app/report.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <variant>

#include "app/automation/screen_locator.h"
#include "game/ambient/ambient_census.h"
#include "game/ambient/fps_overlay_switch.h"
#include "game/ambient/hud_fps.h"
#include "game/clues/clue_element.h"
#include "game/clues/clue_manager.h"
#include "game/flow/game_controller.h"
#include "game/core/main_controller.h"
#include "game/core/save_system.h"
#include "game/goals/goals_report.h"
#include "game/hint/hint_booster.h"
#include "game/home/home_report.h"
#include "game/home/homepage_manager.h"
#include "game/hud/fail_panel_view.h"
#include "game/hud/loading_screen_view.h"
#include "game/core/screen_area.h"
#include "game/hud/hud_layout_controller.h"
#include "game/hud/pause_panel.h"
#include "game/hud/ui_controller.h"
#include "game/hud/win_panel_view.h"
#include "game/interaction/camera_controller.h"
#include "game/interaction/breakable_object.h"
#include "platform/anim/animator.h"
#include "game/interaction/interaction_detection.h"
#include "game/interaction/interactive_object.h"
#include "game/onboarding/tutorial_status.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/graphic.h"
#include "platform/ui/widgets.h"

namespace kh {
namespace {

using json = nlohmann::json;

// A braced list of pairs that start with a string becomes a JSON object, a form used throughout
// these functions.
json Vec3(const glm::vec3& v) { return {{"x", v.x}, {"y", v.y}, {"z", v.z}}; }

// Whether the thing can be seen as far as the scene tree goes: a hidden parent makes it false, and
// so does an empty handle. A GameObject is asked directly, a component through the object it sits
// on, and if constexpr compiles just the branch that fits the type.
template <class T>
bool Showing(const Handle<T>& h) {
  if (!h) return false;
  if constexpr (std::is_same_v<T, GameObject>) return h->activeInHierarchy();
  else return h->gameObject()->activeInHierarchy();
}

// A missing label gives an empty string. Callers that need to tell a hidden label from an empty
// one test Showing first and report null.
std::string Text(const Handle<Label>& label) { return label ? label->text : std::string(); }

// Where a scene object is on the screen, in script pixels; null when it is not in view.
json ScreenPoint(const GameObject& object) {
  auto p = ScreenLocator::SceneObjectCentre(object);
  // Null means that the locator has no point for the object. A point beyond the screen's edge is
  // still reported, with inView false.
  if (!p) return nullptr;
  glm::vec2 s = ScreenLocator::ToScript(*p);
  bool inView = s.x >= 0 && s.y >= 0 && s.x <= float(Screen::width) && s.y <= float(Screen::height);
  // In the part of the screen the HUD and the clue panel leave free.
  bool open = ScreenArea::Open(Screen::width, Screen::height).Contains(glm::vec2(*p));
  // inView is tested on the script coordinates with the edges included: at a width of 720, x = 720
  // is in view and 721 is not. The open test uses the unconverted point, since ScreenArea does not
  // count in script pixels.
  return {{"x", s.x}, {"y", s.y}, {"inView", inView}, {"open", open}};
}

// The open part of the screen in script pixels (top-left origin).
void AddLayout(json& r) {
  const ScreenRect o = ScreenArea::Open(Screen::width, Screen::height);
  // ScreenArea measures y from the bottom, so the top edge is y + height and is taken from the
  // screen's height. With a height of 1280, y = 200 and height = 900, the reported y is 1280 -
  // 1100 = 180.
  json layout = {{"x", o.x},
                 {"y", float(Screen::height) - (o.y + o.height)},
                 {"width", o.width},
                 {"height", o.height}};
  if (HudLayoutController* hud = HudLayoutController::instance)
    layout["landscape"] = hud->boxes().landscape;
  r["layout"] = layout;
}

// The state is reported in any case. Level and lives need a GameController and the saved values a
// SaveSystem, so a reader has to allow for either group being absent.
void AddProgress(json& r) {
  SaveSystem* save = SaveSystem::instance;
  GameController* gc = GameController::instance;
  r["state"] = GameStateName(MainController::CurrentState());
  if (gc) {
    r["level"] = gc->CurrentLevelNumber();
    r["lives"] = gc->_totalLives;
  }
  if (save) {
    r["savedLevel"] = save->CurrentLevel();
    r["coins"] = save->GetSavedCoins();
    r["freeHints"] = save->GetFreeHintsRemaining();
    r["hintTutorialDone"] = save->IsHintTutorialDone();
    r["progress"] = save->GetProgress();
    r["sound"] = SaveSystem::GetSoundState();
    r["haptics"] = SaveSystem::GetHapticState();
  }
}

// With no UIController the timer and hud keys are left out, and so are the four panel flags, three
// of which AddPanels then fills in.
void AddHud(json& r) {
  UIController* ui = UIController::instance;
  if (!ui) return;
  r["timer"] = {{"seconds", ui->totalSeconds},
                {"text", Text(ui->timerText)},
                {"started", ui->canStartCountdown},
                {"warning", ui->timerWarning()}};
  json hud;
  hud["level"] = Text(ui->levelNumText);
  hud["coins"] = Text(ui->coinNumText);
  // Null says that the counter is hidden, while a string, even an empty one, is what a visible
  // counter shows. The hints and the notice follow the same rule.
  hud["lives"] = Showing(ui->livesCounterText) ? json(Text(ui->livesCounterText)) : json(nullptr);
  hud["hints"] = Showing(ui->hintsCounterText) ? json(Text(ui->hintsCounterText)) : json(nullptr);
  hud["hintPrice"] = Showing(ui->hintCoinPanel);
  hud["hintButton"] = ui->hintButton ? ui->hintButton->IsInteractable() : false;
  hud["hintLocked"] = ui->hintLocked();
  hud["notice"] = Showing(ui->noticeText) ? json(Text(ui->noticeText)) : json(nullptr);
  r["hud"] = hud;
  r["panels"] = {{"win", Showing(ui->winPanel)},
                 {"fail", Showing(ui->failPanel)},
                 {"timerFail", Showing(ui->timerFailPanel)},
                 {"loading", Showing(ui->loadingScreen)}};
}

void AddPanels(json& r) {
  json& panels = r["panels"];
  // r["panels"] creates a null entry when AddHud wrote none, and it has to be an object before
  // names are added to it.
  if (!panels.is_object()) panels = json::object();
  HomepageManager* home = GenericSingletonClass<HomepageManager>::instance;
  panels["home"] = home && Showing(home->HOMEObject);
  panels["hint"] = HintBooster::Instance && HintBooster::Instance->IsHintActive();
  panels["pause"] = PausePanel::IsPaused();
  panels["settings"] = UIController::instance && UIController::instance->settingsToggle;
  // These defaults apply when AddHud had no UIController to ask; values already there are kept.
  for (const char* name : {"win", "fail", "loading"})
    if (!panels.contains(name)) panels[name] = false;
}

// The end of a level: the win sequence, the fail panel's offer and the loading transitions.
void AddEndOfLevel(json& r, Scene& scene) {
  // The keys begin as null and are filled in as the win sequence goes on, so the object has the
  // same shape at any stage.
  json win = {{"stage", nullptr}, {"progressFrom", nullptr}, {"progressTo", nullptr},
              {"progressShown", nullptr}, {"rewardShown", nullptr}};
  if (auto* view = scene.FindObjectOfType<WinPanelView>(true); view && !view->stage().empty()) {
    win["stage"] = view->stage();
    if (auto shown = view->rewardShown()) win["rewardShown"] = *shown;
    // The shares are known once the bar shows.
    const std::string& stage = view->stage();
    // At "coins", for example, the three shares are numbers; at a stage not named here they stay
    // null.
    if (stage == "progress" || stage == "coins" || stage == "done") {
      win["progressFrom"] = view->progressFrom();
      win["progressTo"] = view->progressTo();
      win["progressShown"] = view->progressShown();
    }
  }
  r["win"] = win;

  json fail = {
      {"stage", nullptr}, {"price", nullptr}, {"reason", nullptr}, {"livesPrice", nullptr}};
  // The prices come from the controller, so they are known even while the fail panel is closed.
  if (GameController* gc = GameController::instance) {
    fail["price"] = gc->timeAdditionCost;
    fail["livesPrice"] = gc->livesAdditionCost;
  }
  // Finding the view does not mean that it is on screen, so stage and reason stay null unless its
  // object is active.
  if (auto* view = scene.FindObjectOfType<FailPanelView>(true);
      view && view->gameObject()->activeInHierarchy()) {
    fail["stage"] = view->stage();
    fail["reason"] = view->reason();
  }
  r["fail"] = fail;

  auto* loading = scene.FindObjectOfType<LoadingScreenView>(true);
  r["loading"] = {{"transition", loading ? loading->transition() : std::string("none")}};
}

void AddClues(json& r) {
  ClueManager* cm = ClueManager::Instance;
  if (!cm) return;
  r["clueCounter"] = Text(cm->clueCounterText);
  r["canTap"] = ClueManager::CanTap;
  r["clueSet"] = {{"index", cm->currentChunkIndex()}, {"count", cm->chunkCount()}, {"remaining", cm->remainingInChunk()}};
  json clues = json::array();
  for (const Handle<ClueElement>& h : cm->allCluesList()) {
    // An empty handle is passed over, because the lines below go through it to its object.
    if (!h) continue;
    const GameObject& o = *h->gameObject();
    clues.push_back({{"name", o.name()},
                     {"description", h->clueDescription},
                     {"isTarget", h->isTarget},
                     {"found", h->found},
                     {"active", o.activeInHierarchy()},
                     {"inContainer", bool(h->breakableObject)},
                     {"shutIn", h->IsShutIn()},
                     {"screen", ScreenPoint(o)}});
  }
  r["clues"] = clues;
}

// The clue panel as the goals code reports it: rows, goal slots, the panel's fold, the hint mode.
void AddGoals(json& r, Scene& scene) {
  // Takes over four entries under the report's own names. contains is asked first because reading
  // a missing key with [] would add it as null.
  json goals = GoalsReport(scene);
  if (goals.contains("rows")) r["rows"] = goals["rows"];
  if (goals.contains("slots")) r["goalSlots"] = goals["slots"];
  if (goals.contains("panel")) r["cluePanel"] = goals["panel"];
  if (goals.contains("hint")) r["hint"] = goals["hint"];
}

void AddCamera(json& r, Scene& scene) {
  Camera* cam = Camera::main();
  if (!cam) return;
  json c = {{"position", Vec3(cam->transform().position())},
            {"orthoSize", cam->orthographicSize},
            {"pitch", cam->pitch}};
  // The controls count as usable when the controller is both enabled and not locked. Without a
  // controller the two keys are absent, though the camera is still described.
  if (auto* controller = scene.FindObjectOfType<CameraController>()) {
    c["controls"] = controller->enabled() && !controller->controlsLocked;
    c["targetOrthoSize"] = controller->targetOrthoSize;
  }
  r["camera"] = c;
}

void AddTaps(json& r, Scene& scene) {
  if (auto* taps = scene.FindObjectOfType<InteractionDetection>()) r["wrongTaps"] = taps->wrongTaps();
}

// The room's drawers, doors and lids, and its containers, by object name.
void AddOpenables(json& r, Scene& scene) {
  // Made an array from the start, so a room with nothing to open gives [] and not null. The clues
  // and the containers do the same.
  json openables = json::array();
  for (InteractiveObject* o : scene.FindObjectsOfType<InteractiveObject>())
    openables.push_back({{"name", o->gameObject()->name()},
                         {"open", o->isOpen},
                         {"moving", o->isAnimating},
                         {"screen", ScreenPoint(*o->gameObject())}});
  r["openables"] = openables;
  json containers = json::array();
  for (BreakableObject* b : scene.FindObjectsOfType<BreakableObject>()) {
    // Null when the container has no clue; the entry then has a null "clue" but is still listed.
    const ClueElement* clue = b->_clueElement.get();
    containers.push_back({{"name", b->gameObject()->name()},
                          {"broken", b->isBroken},
                          {"tappable", b->holdsClue()},
                          {"state", b->objectAnimator ? json(b->objectAnimator->currentState()) : json(nullptr)},
                          {"clue", clue ? json(clue->gameObject()->name()) : json(nullptr)}});
  }
  r["containers"] = containers;
}

// The tutorial under way: its name, its step, and the fingertip of its hand in script pixels.
void AddTutorial(json& r, Scene& scene) {
  TutorialStatus t = CurrentTutorial(scene);
  json hand = nullptr;
  // The fingertip is converted to script pixels, the units used for the objects' screen points,
  // and stays null when the tutorial shows no hand.
  if (t.hand) {
    glm::vec2 p = ScreenLocator::ToScript(*t.hand);
    hand = {{"x", p.x}, {"y", p.y}};
  }
  r["tutorial"] = {{"name", t.name ? json(t.name) : json(nullptr)},
                   {"step", t.step ? json(t.step) : json(nullptr)},
                   {"hand", hand}};
}

void AddSettings(json& r) {
  UIController* ui = UIController::instance;
  // An empty name means that no settings panel is open and is reported as null. The switches come
  // from SaveSystem and do not depend on the UI being there.
  std::string open = ui ? ui->OpenSettingsPanel() : std::string();
  r["settings"] = {{"open", open.empty() ? json(nullptr) : json(open)},
                   {"music", SaveSystem::GetMusicSwitch()},
                   {"effects", SaveSystem::GetEffectsSwitch()},
                   {"reducedMotion", SaveSystem::GetReducedMotion()},
                   {"largeText", SaveSystem::GetLargeText()}};
}

void AddAmbient(json& r, Scene& scene) {
  AmbientCensus census = AmbientCensus::Take(scene);
  r["ambient"] = census.movers;
  json cleaning = json::object();
  // Keyed by room, so if two floors name the same room the later one stands.
  for (const AmbientCensus::Floor& f : census.floors) cleaning[f.room] = f.clean;
  r["cleaning"] = cleaning;
  HUDFPS* fps = scene.FindObjectOfType<HUDFPS>(true);
  // The text is read just when the counter is shown; fps is null-checked here, which also guards
  // the call on the next line.
  bool shown = fps && fps->isActiveAndEnabled();
  r["fps"] = {{"shown", shown}, {"text", shown ? json(fps->Text()) : json(nullptr)}};
}

void AddStore(json& r) {
  KeyValueStore* store = PlayerPrefs::store();
  if (!store) return;
  json values = json::object();
  for (const auto& [key, value] : store->values())
    std::visit([&](const auto& v) { values[key] = v; }, value);
  r["store"] = values;
}

}  // namespace

json Report::Build(Engine& engine) {
  json r;
  r["frame"] = engine.frame();
  r["time"] = Time::time;
  r["paused"] = engine.paused();
  r["screen"] = {{"width", Screen::width}, {"height", Screen::height}};
  AddProgress(r);
  AddHud(r);
  AddPanels(r);
  AddEndOfLevel(r, engine.scene());
  AddLayout(r);
  AddClues(r);
  AddGoals(r, engine.scene());
  AddCamera(r, engine.scene());
  AddTaps(r, engine.scene());
  AddSettings(r);
  AddAmbient(r, engine.scene());
  AddOpenables(r, engine.scene());
  AddTutorial(r, engine.scene());
  r["home"] = HomeReport(engine.scene());
  r["unlock"] = UnlockReport(engine.scene());
  AddStore(r);
  return r;
}

// Returns false with the reason in error, which may be null. Standard output, chosen by an empty
// name or "-", counts as written.
bool Report::Write(const json& report, const std::string& file, std::string* error) {
  // Stored strings may hold any bytes; they are written with replacement characters.
  std::string text = report.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
  if (file.empty() || file == "-") {
    std::cout << text << std::flush;
    return true;
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (out) out << text;
  // Closed before the test, because text still in the buffer is written out here and a full disk
  // may show up no earlier. A file that could not be opened fails the same test.
  out.close();
  if (!out) {
    if (error) *error = "cannot write the report " + file + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace kh
