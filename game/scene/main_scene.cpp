#include "game/scene/main_scene.h"

#include "game/ambient/ambient_builder.h"
#include "game/ambient/fps_overlay_switch.h"
#include "game/ambient/hud_fps.h"
#include "game/clues/clue_manager.h"
#include "game/feedback/haptic_controller.h"
#include "game/flow/game_controller.h"
#include "game/feedback/sounds_controller.h"
#include "game/core/dont_destroy_on_load_manager.h"
#include "game/core/load_manager.h"
#include "game/core/main_controller.h"
#include "game/core/save_system.h"
#include "game/goals/clue_panel_builder.h"
#include "game/scene/home_page_builder.h"
#include "game/hud/hud_layout_controller.h"
#include "game/hud/pause_panel.h"
#include "game/hud/settings_panel_builder.h"
#include "game/hud/tabular_text.h"
#include "game/goals/panel_minimize_controller.h"
#include "game/hud/ui_controller.h"
#include "game/interaction/camera_controller.h"
#include "game/interaction/interaction_detection.h"
#include "game/onboarding/tutorials_builder.h"
#include "game/scene/end_level_panels.h"
#include "game/scene/ui_kit.h"
#include "platform/anim/animation_builders.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/fx/particle_presets.h"
#include "platform/fx/particle_system.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"

namespace kh {
namespace {

using namespace ui_palette;

// Canvas units of the portrait reference screen.
constexpr float kTopMargin = 36.0f;  // clear of a phone's status bar
constexpr float kBarHeight = 150.0f;

std::shared_ptr<AudioClip> Clip(const std::string& name) {
  auto& sounds = MainSceneSettings().sounds;
  auto it = sounds.find(name);
  return it == sounds.end() ? nullptr : it->second;
}

void BuildCamera(MainSceneContext& ctx) {
  GameObject* obj = ctx.scene->CreateObject("Main Camera");
  obj->tag = "MainCamera";
  obj->transform().localPosition = {0.0f, 20.0f, 0.0f};
  obj->transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  auto* cam = obj->AddComponent<Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 5.35f;
  cam->backgroundColor = kBackground;
  ctx.camera = cam;
}

void BuildControllers(MainSceneContext& ctx) {
  Scene& s = *ctx.scene;
  GameObject* obj = s.CreateObject("Controllers");
  ctx.controllers = obj;
  ctx.mainController = obj->AddComponent<MainController>();
  ctx.saveSystem = obj->AddComponent<SaveSystem>();

  const MainSceneConfig& config = MainSceneSettings();
  auto* game = obj->AddComponent<GameController>();
  game->levelPrefabs = config.levelPrefabs;
  game->levelLoopIndices = config.levelLoopIndices;
  game->customLevelNum = config.customLevelNum;
  game->coinReward = config.coinReward;
  game->livesAdditionCost = config.livesAdditionCost;
  game->timeAdditionCost = config.timeAdditionCost;
  ctx.gameController = game;

  GameObject* soundObj = s.CreateObject("Sounds", &obj->transform());
  soundObj->AddComponent<AudioSource>();
  GameObject* musicObj = s.CreateObject("Music", &soundObj->transform());
  auto* music = musicObj->AddComponent<AudioSource>();
  music->clip = Clip("music");
  auto* sounds = soundObj->AddComponent<SoundsController>();
  sounds->bgAudioSource = music->clip ? music : nullptr;
  sounds->button = Clip("button");
  sounds->itemCollected = Clip("itemCollected");
  sounds->tapCorrect = Clip("tapCorrect");
  sounds->tapWrong = Clip("tapWrong");
  sounds->winConfetti = Clip("winConfetti");
  sounds->hintBooster = Clip("hintBooster");
  sounds->loadingClues = Clip("loadingClues");
  sounds->drawer = Clip("drawer");
  sounds->breakContainer = Clip("breakContainer");
  sounds->coinCount = Clip("coinCount");
  ctx.soundsController = sounds;

  ctx.hapticController = obj->AddComponent<HapticController>();

  // The store sits below the HUD and the sounds: they hear of spent coins and the sound switches
  // through its events. Both the store and its listeners live and die with this scene.
  ctx.saveSystem->coinsSpent.Add([](std::int32_t left) {
    if (UIController::instance) UIController::instance->UpdateCoinUi(left);
  });
  ctx.saveSystem->musicToggled.Add([](bool on) {
    if (SoundsController::instance) SoundsController::instance->ApplySoundSetting(on);
  });
  ctx.saveSystem->effectsToggled.Add([](bool on) {
    if (SoundsController::instance) SoundsController::instance->ApplyEffectsSetting(on);
  });

  // The developer's frame-rate readout, off unless asked for.
  GameObject* fps = s.CreateObject("FPSOverlay");
  auto* readout = fps->AddComponent<HUDFPS>();
  // Under the lives badge, clear of the HUD, and wide enough for "60.0 FPS" at a readable size
  // on a phone-sized screen.
  readout->startRect = {12, 232, 170, 48};
  readout->textFontSize = 30;
  readout->SetEnabled(FpsOverlaySwitch::shown);
  fps->AddComponent<FpsOverlaySwitch>()->overlay = readout;

  // Both survive reloads; the copies each reload brings remove themselves.
  s.CreateObject("DontDestroyOnLoad")->AddComponent<DontDestroyOnLoadManager>();
  s.CreateObject("LoadManager")->AddComponent<LoadManager>();

}

void BuildCanvas(MainSceneContext& ctx) {
  Scene& s = *ctx.scene;
  s.CreateObject("EventSystem")->AddComponent<EventSystem>();
  GameObject* obj = s.CreateObject("HUD Canvas");
  ctx.canvasRoot = obj->AddComponent<RectTransform>();
  ctx.hudCanvas = obj->AddComponent<Canvas>();
  ctx.hudCanvas->renderMode = RenderMode::ScreenSpaceOverlay;
  auto* scaler = obj->AddComponent<CanvasScaler>();
  scaler->referenceResolution = {1080.0f, 1920.0f};
  scaler->matchWidthOrHeight = 0.5f;
}

enum class ChipIcon { None, Clock, Coin };

// A pill inside the top bar: rounded chip with an optional icon on its left and a label.
Label* MakeChip(Scene& s, const std::string& name, Transform* parent, glm::vec2 anchor,
                glm::vec2 pos, glm::vec2 size, ChipIcon kind, const std::string& text,
                RectTransform** out = nullptr) {
  RectTransform* chip = MakeRect(s, name, parent, anchor, anchor, {0.5f, 0.5f}, pos, size);
  AddPanel(chip, kChip);
  float textLeft = 20.0f;
  if (kind != ChipIcon::None) {
    float d = size.y - 28.0f;
    RectTransform* icon =
        MakeRect(s, "Icon", &chip->transform(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {14, 0}, {d, d});
    if (kind == ChipIcon::Clock)
      AddClockIcon(s, icon, kAccent);
    else
      AddCoinIcon(s, icon);
    textLeft = 14.0f + d;
  }
  RectTransform* labelRect = MakeRect(s, "Text", &chip->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f},
                                      {textLeft * 0.5f, 0}, {-textLeft, 0});
  if (out) *out = chip;
  return AddLabel(labelRect, text, 54.0f, kInk);
}

void BuildHud(MainSceneContext& ctx) {
  Scene& s = *ctx.scene;
  Transform* canvas = &ctx.canvasRoot->transform();
  ctx.hud = MakeFill(s, "HUD", canvas);
  auto* ui = ctx.hud->gameObject()->AddComponent<UIController>();
  ctx.uiController = ui;
  ui->HUD = ctx.hud->gameObject();

  // Top bar: level and lives on the left, the countdown in the middle, coins and pause right.
  // The screen's layout places every piece for the window's shape (HudLayoutController).
  ctx.topBar = MakeRect(s, "TopBar", &ctx.hud->transform(), {0, 1}, {1, 1}, {0.5f, 1},
                        {0, -kTopMargin}, {-48, kBarHeight});
  AddPanel(ctx.topBar, kBar);
  Transform* bar = &ctx.topBar->transform();
  ui->levelNumText =
      MakeChip(s, "Level", bar, {0, 0.5f}, {150, 0}, {200, 104}, ChipIcon::None, "LVL  1");

  // Lives: a heart with the count on it.
  RectTransform* lives =
      MakeRect(s, "Lives", bar, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {330, 0}, {112, 104});
  AddIcon(lives, UiArt().heart);
  ui->livesCounterText = AddLabel(MakeFill(s, "Count", &lives->transform()), "5", 46.0f, kWhite);
  RectTransform* infinite = MakeFill(s, "Infinite", &lives->transform());
  AddLabel(infinite, "oo", 46.0f, kWhite);
  infinite->gameObject()->SetActive(false);
  ui->infiniteLivesIcon = infinite->gameObject();

  RectTransform* timerChip = nullptr;
  ui->timerText = MakeChip(s, "Timer", bar, {0.5f, 0.5f}, {0, 0}, {260, 104}, ChipIcon::Clock,
                           "00:00", &timerChip);
  // Digits in cells of one width, so the time does not wobble as it counts down.
  ui->timerText->gameObject()->AddComponent<TabularText>()->source = ui->timerText;
  ui->timerChip = &timerChip->transform();
  ui->timerColor = kInk;
  ui->timerWarningColor = kDanger;
  auto* tick = timerChip->gameObject()->AddComponent<AudioSource>();
  tick->clip = Clip("timerTick");
  tick->loop = true;
  tick->SetEnabled(false);
  ui->timerAudioSource = tick;

  ui->coinNumText =
      MakeChip(s, "Coins", bar, {1, 0.5f}, {-250, 0}, {220, 104}, ChipIcon::Coin, "0");

  // The pause button: two bars on a teal key. Settings, retry and home are on the pause panel.
  Button* pauseButton =
      MakeButton(s, "PauseButton", bar, {1, 0.5f}, {-70, 0}, {104, 104}, "", kInkSoft, [] {
        if (PausePanel::instance) PausePanel::instance->Toggle();
      });
  for (float x : {-14.0f, 14.0f})
    AddPanel(MakeRect(s, "Bar", &pauseButton->transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                      {0.5f, 0.5f}, {x, 3}, {16, 46}),
             kWhite, false)
        ->raycastTarget = false;

  // Hint button: it lives in the clue panel's goals row (moved there once the panel exists),
  // with its free-hint badge, its coin price tag and the lock of a button that cannot act.
  ctx.hintButton =
      MakeButton(s, "HintButton", &ctx.hud->transform(), {1, 1},
                 {-128, -kTopMargin - kBarHeight - 110}, {132, 132}, "", kAccent, nullptr);
  Image* hintFace = ctx.hintButton->gameObject()->GetComponent<Image>();
  hintFace->sprite = CircleSprite();
  hintFace->type = Image::Type::Simple;
  ui->hintFace = hintFace;
  ui->hintColor = kAccent;
  RectTransform* bulb = MakeRect(s, "Bulb", &ctx.hintButton->transform(), {0.5f, 0.5f},
                                 {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 5}, {96, 96});
  AddIcon(bulb, UiArt().hintBulb);
  ui->hintArt = bulb->gameObject()->AddComponent<CanvasGroup>();
  ui->hintButton = ctx.hintButton;
  Transform* hint = &ctx.hintButton->transform();
  RectTransform* badge =
      MakeRect(s, "Badge", hint, {1, 1}, {1, 1}, {0.5f, 0.5f}, {-12, -12}, {58, 58});
  AddDisc(badge, kDanger);
  ui->hintsCounterText = AddLabel(MakeFill(s, "Count", &badge->transform()), "3", 36.0f, kWhite);
  RectTransform* lock =
      MakeRect(s, "Lock", hint, {0, 0}, {0, 0}, {0.5f, 0.5f}, {20, 20}, {54, 54});
  AddIcon(lock, UiArt().lock);
  lock->gameObject()->SetActive(false);
  ui->hintLock = lock->gameObject();
  RectTransform* price =
      MakeRect(s, "CoinTag", hint, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 2}, {120, 50});
  AddPanel(price, kBar);
  RectTransform* priceCoin =
      MakeRect(s, "Coin", &price->transform(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {8, 0}, {36, 36});
  AddCoinIcon(s, priceCoin);
  AddLabel(
      MakeRect(s, "Text", &price->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {20, 0}, {-40, 0}),
      std::to_string(UIController::kHintCost), 32.0f, kInk);
  price->gameObject()->SetActive(false);
  ui->hintCoinPanel = price->gameObject();
  // A press on the locked button says what unlocks it (refused, or let through but unpaid).
  auto sayWhy = [] {
    if (UIController::instance && UIController::instance->hintLocked())
      UIController::instance->ShowNotice(UIController::instance->HintLockedReason());
  };
  ctx.hintButton->onRefusedClick.Add(sayWhy);
  ctx.hintButton->onClick.Add(sayWhy);

  // The notice: one short line over the top of the room.
  RectTransform* notice = MakeRect(s, "Notice", &ctx.hud->transform(), {0.5f, 1}, {0.5f, 1},
                                   {0.5f, 1}, {0, -400}, {900, 96});
  AddPanel(notice, {0.22f, 0.16f, 0.32f, 1.0f})->raycastTarget = false;
  Label* noticeText = AddLabel(MakeRect(s, "Text", &notice->transform(), {0, 0}, {1, 1},
                                        {0.5f, 0.5f}, {0, 0}, {-40, -12}),
                               "", 40.0f, kWhite);
  noticeText->autoSize = true;
  noticeText->raycastTarget = false;
  notice->gameObject()->SetActive(false);
  ui->noticeText = noticeText;

  // The clue list and goals bar live here; the goals feature fills it. The area sits in a
  // full-screen holder of its own, which the win slides away: the layout places the area inside
  // the holder, so laying the screen out again does not bring the panel back.
  ctx.cluePanelHolder = MakeFill(s, "CluePanelHolder", canvas);
  ctx.cluePanelArea = MakeRect(s, "CluePanelArea", &ctx.cluePanelHolder->transform(), {0, 0},
                               {1, 0}, {0.5f, 0}, {0, 0}, {0, kCluePanelHeight});

  // The wrong-tap icon: a red disc with a white cross, made on the HUD canvas at the tap.
  ui->wrongTapPrefab = Prefab{"WrongTap", [](GameObject& root) {
                                Scene& sc = root.scene();
                                auto* rect = root.AddComponent<RectTransform>();
                                rect->SetSizeDelta({110, 110});
                                AddDisc(rect, kDanger)->raycastTarget = false;
                                AddIcon(MakeRect(sc, "Cross", &root.transform(), {0.5f, 0.5f},
                                                 {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {64, 64}),
                                        UiArt().cross);
                              }};
}

// The dim behind a panel. Its see-through share is set on a canvas group of its own, which the
// renderer honours for flat images (their colour's alpha is not applied by it).
void AddShade(Scene& s, Transform* parent) {
  RectTransform* shade = MakeFill(s, "Shade", parent);
  AddPanel(shade, {kShade.r, kShade.g, kShade.b, 1.0f}, false);
  shade->gameObject()->AddComponent<CanvasGroup>()->alpha = kShade.a;
}

// The play parts: the clue manager (its panel comes with the clue panel), the tap detection that
// shows the HUD's wrong-tap icon, and the pan and zoom controller on the camera, off until the
// game controller or a tutorial hands the controls over.
void AddPlayParts(MainSceneContext& ctx) {
  Scene& s = *ctx.scene;
  auto* manager = s.CreateObject("ClueManager")->AddComponent<ClueManager>();
  manager->smokeFx = Prefab{"Smoke", [](GameObject& root) {
                              auto* ps = root.AddComponent<ParticleSystem>();
                              SmokePuff(*ps);
                            }};
  auto* tap = s.CreateObject("InteractionDetection")->AddComponent<InteractionDetection>();
  tap->wrongTapPrefab = ctx.uiController->wrongTapPrefab;
  ctx.camera->gameObject()->AddComponent<CameraController>()->SetEnabled(false);
}

RectTransform* MakeCard(Scene& s, const std::string& name, Transform* parent, glm::vec2 size) {
  RectTransform* card =
      MakeRect(s, name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, size);
  AddCard(card);
  return card;
}

Label* MakeText(Scene& s, Transform* parent, float y, float height, const std::string& text,
                float size, glm::vec4 color) {
  RectTransform* rect =
      MakeRect(s, "Text", parent, {0, 1}, {1, 1}, {0.5f, 1}, {0, y}, {-60, height});
  return AddLabel(rect, text, size, color);
}

// Hands the HUD's and the clue panel's pieces to the screen's layout, and moves the hint
// button into the panel's goals row.
void ConnectLayout(MainSceneContext& ctx) {
  auto* layout = ctx.canvasRoot->gameObject()->AddComponent<HudLayoutController>();
  layout->canvasRoot = ctx.canvasRoot;
  layout->scaler = ctx.canvasRoot->gameObject()->GetComponent<CanvasScaler>();
  layout->topBar = ctx.topBar;
  Transform* bar = &ctx.topBar->transform();
  auto rect = [](Transform* parent, const char* path) -> RectTransform* {
    Transform* t = parent ? parent->Find(path) : nullptr;
    return t ? t->gameObject()->GetComponent<RectTransform>() : nullptr;
  };
  layout->level = rect(bar, "Level");
  layout->lives = rect(bar, "Lives");
  layout->timer = rect(bar, "Timer");
  layout->coins = rect(bar, "Coins");
  layout->pause = rect(bar, "PauseButton");
  layout->cluePanelArea = ctx.cluePanelArea;
  Transform* area = ctx.cluePanelArea ? &ctx.cluePanelArea->transform() : nullptr;
  layout->panel = rect(area, "CluePanel");
  layout->goals = rect(area, "CluePanel/GoalsDisplay");
  layout->counter = rect(area, "CluePanel/GoalsDisplay/ClueCounter");
  layout->strip = rect(area, "CluePanel/GoalsDisplay/GoalsBar");
  layout->fold = rect(area, "CluePanel/GoalsDisplay/FoldButton");
  layout->listContent = rect(area, "CluePanel/ClueList/Rows");
  layout->list = rect(area, "CluePanel/ClueList");
  layout->rule = rect(area, "CluePanel/Rule");
  layout->banner = rect(&ctx.canvasRoot->transform(), "HintBanner");
  layout->notice = rect(&ctx.hud->transform(), "Notice");
  if (layout->panel)
    layout->minimize = layout->panel->gameObject()->GetComponent<PanelMinimizeController>();
  Transform* canvas = &ctx.canvasRoot->transform();
  layout->tutorialRowsFrame = rect(canvas, "FirstLevelTutorial/ClueMask");
  layout->tutorialGoalsFrame = rect(canvas, "FirstLevelTutorial/GoalsHighlight");
  layout->tutorialGoalsTag = rect(canvas, "FirstLevelTutorial/GoalsHighlight/Tag");
  layout->tutorialCard = rect(canvas, "FirstLevelTutorial/InstructionPanel");
  layout->tutorialCardStart = rect(canvas, "FirstLevelTutorial/InstructionStart");
  layout->tutorialCardPlace = rect(canvas, "FirstLevelTutorial/InstructionPlace");
  layout->tutorialContinue = rect(canvas, "FirstLevelTutorial/ContinueButton");
  if (layout->goals && ctx.hintButton) {
    ctx.hintButton->transform().SetParent(&layout->goals->transform(), false);
    layout->hint = ctx.hintButton->gameObject()->GetComponent<RectTransform>();
  }
}

// The pause panel: resume, retry, settings and the home page over a dimmed, still game.
void BuildPausePanel(MainSceneContext& ctx) {
  Scene& s = *ctx.scene;
  RectTransform* root = MakeFill(s, "PausePanel", &ctx.panels->transform());
  auto* pause = root->gameObject()->AddComponent<PausePanel>();
  RectTransform* body = MakeFill(s, "Body", &root->transform());
  AddShade(s, &body->transform());
  RectTransform* card = MakeCard(s, "Card", &body->transform(), {760, 860});
  Transform* c = &card->transform();
  MakeText(s, c, -60, 110, "PAUSED", 80.0f, kInk);
  Handle<PausePanel> h(pause);
  struct Entry {
    const char* name;
    const char* caption;
    glm::vec4 color;
    void (PausePanel::*action)();
  };
  const Entry entries[] = {{"ResumeButton", "RESUME", kGo, &PausePanel::On_ResumeClicked},
                           {"PauseRetryButton", "RETRY", kInkSoft, &PausePanel::On_RetryClicked},
                           {"SettingsButton", "SETTINGS", kInkSoft, &PausePanel::On_SettingsClicked},
                           {"HomeButton", "HOME", kAccent, &PausePanel::On_HomeClicked}};
  float y = 130.0f;
  for (const Entry& e : entries) {
    auto action = e.action;
    MakeButton(s, e.name, c, {0.5f, 0.5f}, {0, y}, {520, 124}, e.caption, e.color, [h, action] {
      if (h) (h.get()->*action)();
    });
    y -= 150.0f;
  }
  pause->body = body->gameObject();
  pause->onRetry = [] {
    if (GameController::instance) GameController::instance->On_RetryButtonClicked();
  };
  pause->onHome = [] {
    if (GameController::instance) GameController::instance->On_HomeButtonClicked();
  };
  pause->onSettings = [] {
    if (UIController::instance && !UIController::instance->settingsToggle)
      UIController::instance->OnClickSettingsOpen();
  };
  body->gameObject()->SetActive(false);
}

}  // namespace

MainSceneConfig& MainSceneSettings() {
  static MainSceneConfig config;
  return config;
}

void BuildMainScene(Scene& scene) {
  MainSceneContext ctx;
  ctx.scene = &scene;
  AddLevelUnlocksToLevels();
  AmbientBuilder::Register();
  BuildCamera(ctx);
  BuildControllers(ctx);
  BuildCanvas(ctx);
  BuildHud(ctx);

  ctx.panels = MakeFill(scene, "Panels", &ctx.canvasRoot->transform());

  // Features add their parts here; the panels are then put back on top of whatever they made.
  AddPlayParts(ctx);
  AddCluePanelToMainScene(ctx);
  // The tutorials start disabled; the game controller switches the level's one on.
  if (MainSceneSettings().tutorials)
    ctx.uiController->hintLessonLayer =
        BuildTutorials(scene, *ctx.canvasRoot, ctx.cluePanelArea, ctx.hintButton);

  ConnectLayout(ctx);

  ctx.panels->transform().SetAsLastSibling();
  ctx.uiController->winPanel = BuildWinPanel(ctx);
  ctx.uiController->failPanel = BuildFailPanel(ctx);
  GameObject* timeUp = MakeFill(scene, "TimerFailPanel", &ctx.panels->transform())->gameObject();
  timeUp->SetActive(false);
  ctx.uiController->timerFailPanel = timeUp;
  AddHomePageToMainScene(ctx);
  BuildPausePanel(ctx);
  AddSettingsToMainScene(ctx);
  ctx.uiController->loadingScreen = BuildLoadingScreen(ctx);  // what shows; the view stays active
}

void RegisterMainScene(Scene& scene) { scene.SetBuilder(0, BuildMainScene); }

}  // namespace kh
