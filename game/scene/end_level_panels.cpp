/*
 * Builds the win panel, the fail panel and the sliding loading doors as object trees, and gives
 * each panel's view component pointers to the parts it drives. Later siblings draw over earlier
 * ones, so the order of creation is also the layering. The animation clips find their targets by
 * path from the object that holds the animator, such as "Fit/Card/NoCoinNote", so renaming or
 * reparenting an object means changing its paths too. The loading screen looks up the win panel
 * through the UI controller and the goals bar by name, so it links to them only if they exist when
 * it is built.
 */
#include "game/scene/end_level_panels.h"

#include <string>

#include "game/effects/scale_pulse.h"
#include "game/flow/game_controller.h"
#include "game/goals/panel_art.h"
#include "game/hud/coin_animator.h"
#include "game/hud/end_level_art.h"
#include "game/hud/fail_panel_view.h"
#include "game/hud/loading_screen_view.h"
#include "game/hud/ui_controller.h"
#include "game/hud/ui_fit_scale.h"
#include "game/hud/win_panel_view.h"
#include "game/scene/main_scene.h"
#include "game/scene/ui_kit.h"
#include "platform/anim/animation_builders.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/fx/particle_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"

namespace kh {
namespace {

using namespace ui_palette;

const glm::vec2 kCentre{0.5f, 0.5f};

// The win card and its reward chip, in canvas units; the coin flight starts from the chip's coin.
constexpr float kCardY = 40.0f;
constexpr float kCardHeight = 1010.0f;
// Measured down from the card's top edge, since the parent of the reward chip fills the card.
constexpr float kRewardTop = 700.0f;
constexpr float kRewardWidth = 300.0f;
constexpr float kRewardHeight = 112.0f;

// A name without an entry gives null, so a missing sound leaves its source without a clip instead
// of stopping the build.
std::shared_ptr<AudioClip> Clip(const std::string& name) {
  auto& sounds = MainSceneSettings().sounds;
  auto it = sounds.find(name);
  return it == sounds.end() ? nullptr : it->second;
}

// Anchors and pivot are all the middle, so `pos` is the offset from the parent's centre to the
// child's centre, with y growing upwards.
RectTransform* Centred(Scene& s, const std::string& name, Transform* parent, glm::vec2 pos,
                       glm::vec2 size) {
  return MakeRect(s, name, parent, kCentre, kCentre, kCentre, pos, size);
}

// A rectangle hung from the top centre of its parent, `y` below the top edge.
RectTransform* FromTop(Scene& s, const std::string& name, Transform* parent, float y,
                       glm::vec2 size) {
  // The sign is turned here because anchored y grows upwards: callers pass 500 to hang something
  // 500 below the edge.
  return MakeRect(s, name, parent, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -y}, size);
}

// A full-screen frame under `parent` that scales its contents down to fit windows smaller than
// `design` (canvas units, the card with its banner).
RectTransform* FitFrame(Scene& s, Transform* parent, glm::vec2 design) {
  // The name "Fit" is the first step of the clip paths for both panels' cards.
  RectTransform* frame = MakeFill(s, "Fit", parent);
  frame->gameObject()->AddComponent<UiFitScale>()->designSize = design;
  return frame;
}

// The dim behind a panel, on a canvas group of its own (flat images ignore their colour's alpha).
void AddShade(Scene& s, Transform* parent) {
  RectTransform* shade = MakeFill(s, "Shade", parent);
  AddPanel(shade, {kShade.r, kShade.g, kShade.b, 1.0f}, false);
  shade->gameObject()->AddComponent<CanvasGroup>()->alpha = kShade.a;
}

// A ribbon over a card's top edge carrying the panel's title.
Label* AddTitleBanner(Scene& s, Transform* card, const std::string& title, glm::vec4 color) {
  // The pivot is the ribbon's middle, so with y -10 and height 150 it reaches 65 above the card's
  // edge and 85 below it. The design heights given to FitFrame have to leave room for those 65.
  RectTransform* banner =
      MakeRect(s, "Banner", card, {0.5f, 1}, {0.5f, 1}, kCentre, {0, -10}, {720, 150});
  auto* image = banner->gameObject()->AddComponent<Image>();
  image->sprite = UiArt().banner;
  image->type = Image::Type::Sliced;
  image->color = color;  // the ribbon carries its own coral; white keeps it
  image->raycastTarget = false;
  // With stretched anchors the size is added to the parent's: the text is 720 - 80 = 640 wide, and
  // it sits 8 above the ribbon's middle.
  RectTransform* text =
      MakeRect(s, "Text", &banner->transform(), {0, 0}, {1, 1}, kCentre, {0, 8}, {-80, 0});
  return AddLabel(text, title, 66.0f, kWhite);
}

// A line of text stretched across the parent, 30 short of it on either side, with its top `y`
// below the parent's top. On an 880 wide card that leaves 820 for the words.
Label* AddText(Scene& s, Transform* parent, float y, float height, const std::string& text,
               float size, glm::vec4 color) {
  RectTransform* rect =
      MakeRect(s, "Text", parent, {0, 1}, {1, 1}, {0.5f, 1}, {0, -y}, {-60, height});
  return AddLabel(rect, text, size, color);
}

// A pill with a coin on its left and a number; returns the number's label, and the coin.
Label* AddCoinChip(Scene& s, const std::string& name, RectTransform* chip, const std::string& text,
                   RectTransform** coinOut = nullptr) {
  AddPanel(chip, kChip);
  // The coin keeps 12 units clear above and below. The chip must have its anchors at one point,
  // because sizeDelta is read as its real height; on a stretched chip it would be a difference and
  // the coin would come out wrong.
  const float d = chip->sizeDelta().y - 24.0f;
  RectTransform* coin =
      MakeRect(s, "Coin", &chip->transform(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {12, 0}, {d, d});
  AddCoinIcon(s, coin);
  if (coinOut) *coinOut = coin;
  (void)name;
  // The text takes the space right of the coin. On the 260 by 104 balance, d is 80 and the coin
  // spans 12 to 92; the text is 260 - 104 = 156 wide and shifted right by 46, so it spans 98 to
  // 254, with a font size of 52.
  return AddLabel(MakeRect(s, "Text", &chip->transform(), {0, 0}, {1, 1}, kCentre,
                           {(12.0f + d) * 0.5f, 0}, {-(12.0f + d) - 12.0f, 0}),
                  text, chip->sizeDelta().y * 0.5f, kInk);
}

// One burst of 140 pieces at time zero, under the cap of 200, thrown out fast from a small circle;
// the drag then slows them and gravity brings them down.
void WinConfetti(ParticleSystem& p) {
  p.duration = 1.0f;
  p.startLifetimeMin = 1.6f, p.startLifetimeMax = 2.4f;
  p.startSpeedMin = 900.0f, p.startSpeedMax = 1900.0f;
  p.startSizeMin = 26.0f, p.startSizeMax = 44.0f;
  p.startRotationMin = 0.0f, p.startRotationMax = 360.0f;
  p.angularVelocityMin = -480.0f, p.angularVelocityMax = 480.0f;
  p.startColors = {kAccent, kCoin, kGo, kInkSoft, Palette().danger, kWhite};
  p.gravityModifier = 900.0f;
  p.drag = 1.6f;
  p.simulationSpace = ParticleSystem::Space::Local;
  p.bursts = {{0.0f, 140}};
  p.maxParticles = 200;
  p.shape = ParticleSystem::Shape::Circle;
  p.shapeRadius = 60.0f;
  // Pieces stay opaque for three quarters of their life and then fade, so one that lives 2 seconds
  // starts to vanish at 1.5.
  p.colorOverLifetime.keys = {
      {0.0f, glm::vec4(1.0f)}, {0.75f, glm::vec4(1.0f)}, {1.0f, glm::vec4(1, 1, 1, 0)}};
  p.sizeOverLifetimeEnd = 0.7f;
  p.sprite = ConfettiSprite();
}

// A few warm sparks where a coin lands, drawn over the balance.
void LandingGlint(ParticleSystem& p) {
  // Sets how a spark looks and moves but gives no burst; the system is handed to the coin animator
  // as its landingGlint.
  p.duration = 1.0f;
  p.startLifetimeMin = 0.25f, p.startLifetimeMax = 0.45f;
  p.startSpeedMin = 120.0f, p.startSpeedMax = 320.0f;
  p.startSizeMin = 44.0f, p.startSizeMax = 76.0f;
  p.startRotationMin = 0.0f, p.startRotationMax = 45.0f;
  p.startColors = {{1.0f, 1.0f, 0.92f, 1.0f}, {1.0f, 0.85f, 0.35f, 1.0f}};
  p.simulationSpace = ParticleSystem::Space::Local;
  p.maxParticles = 60;
  p.shape = ParticleSystem::Shape::Circle;
  p.shapeRadius = 20.0f;
  p.sizeOverLifetimeEnd = 0.0f;
  p.additive = true;
  p.colorOverLifetime.keys = {{0.0f, glm::vec4(1.0f)}, {1.0f, glm::vec4(1, 1, 1, 0)}};
  p.sprite = SparkleSprite();
}

// A recipe, not a built object: the function dresses the root it is given. The RectTransform comes
// first because AddIcon works on it, and the central anchors make a coin's position an offset from
// its parent's centre.
Prefab FlyingCoinTemplate() {
  return Prefab{"FlyingCoin", [](GameObject& root) {
                  auto* rect = root.AddComponent<RectTransform>();
                  rect->SetAnchors(kCentre, kCentre);
                  rect->SetPivot(kCentre);
                  rect->SetSizeDelta({84, 84});
                  AddIcon(rect, UiArt().coin);
                }};
}

}  // namespace

// The view sits on the root, while the shade, card, balance and coin flight sit in the body below
// it. The coin flight is wired last because it needs the coins that the two AddCoinChip calls hand
// back.
GameObject* BuildWinPanel(MainSceneContext& ctx) {
  Scene& s = *ctx.scene;
  // The root stays active through the level to hear the win; its parts show during the sequence.
  RectTransform* root = MakeFill(s, "WinPanel", &ctx.panels->transform());
  auto* view = root->gameObject()->AddComponent<WinPanelView>();
  view->newMapLevels = MainSceneSettings().newMapLevels;
  view->hud = ctx.hud;
  view->cluePanel = ctx.cluePanelHolder ? ctx.cluePanelHolder : ctx.cluePanelArea;

  // A sibling of the body and not its child, so the confetti can play while the body is still
  // switched off.
  RectTransform* confetti = Centred(s, "WinConfetti", &root->transform(), {0, 260}, {10, 10});
  auto* ps = confetti->gameObject()->AddComponent<ParticleSystem>();
  WinConfetti(*ps);
  view->winConfetti = ps;

  RectTransform* body = MakeFill(s, "Body", &root->transform());
  view->mainBgPanel = body->gameObject()->AddComponent<CanvasGroup>();
  // The sound belongs to the body, so that switching the panel on is what starts it, with no
  // separate call.
  auto* jingle = body->gameObject()->AddComponent<AudioSource>();
  jingle->clip = Clip("winPanel");
  jingle->playOnAwake = true;
  AddShade(s, &body->transform());

  // The balance sits where the HUD's coin counter was, so the coins fly to a familiar place.
  RectTransform* balance =
      MakeRect(s, "Balance", &body->transform(), {1, 1}, {1, 1}, kCentre, {-190, -111}, {260, 104});
  RectTransform* balanceCoin = nullptr;
  view->coinText = AddCoinChip(s, "Balance", balance, "0", &balanceCoin);

  // The design height is 1010 + 80 + 170 = 1260. The card is raised by 40, so its top is 545 above
  // the centre and the banner reaches 610; half of 1260 is 630, which leaves 20 to spare. kCardY
  // counts twice because the frame is measured evenly about its centre.
  RectTransform* fit = FitFrame(s, &body->transform(), {900, kCardHeight + 2 * kCardY + 170});
  RectTransform* card = Centred(s, "Card", &fit->transform(), {0, kCardY}, {880, kCardHeight});
  AddCard(card);
  Transform* c = &card->transform();
  AddTitleBanner(s, c, "LEVEL COMPLETE!", kWhite);
  // A slow turn of light behind the middle star.
  RectTransform* rays =
      MakeRect(s, "Rays", c, {0.5f, 1}, {0.5f, 1}, kCentre, {0, -215}, {380, 380});
  AddIcon(rays, RaysSprite(), {kCoin.r, kCoin.g, kCoin.b, 0.5f});
  auto* turn = rays->gameObject()->AddComponent<Animator>();
  // A whole turn ends in the pose it started from, so the loop shows no jump; 360 degrees in 16
  // seconds is 22.5 a second.
  turn->controller =
      ControllerBuilder()
          .State("Turn",
                 ClipBuilder("Turn", 16.0f)
                     .Loop()
                     .Curve("rotation.z", {{0.0f, glm::vec4(0)}, {16.0f, glm::vec4(-360, 0, 0, 0)}},
                            "", false, true)
                     .Build())
          .Build();
  // The stars stand at x -170, 0 and 170, over the rays made before them. Their tops line up 130
  // below the card's edge: 215 - 85 for the large middle one and 195 - 65 for the others. The Show
  // clip finds them by the names Star0 to Star2.
  for (int i = 0; i < 3; ++i) {
    const bool middle = i == 1;
    RectTransform* star = MakeRect(s, "Star" + std::to_string(i), c, {0.5f, 1}, {0.5f, 1}, kCentre,
                                   {(i - 1) * 170.0f, middle ? -215.0f : -195.0f},
                                   middle ? glm::vec2(170, 170) : glm::vec2(130, 130));
    AddIcon(star, UiArt().star);
  }
  view->levelText = AddText(s, c, 310, 80, "LEVEL 1", 56.0f, kInkSoft);

  // Progress, reward and the NEXT button share one object that starts hidden, so the view can
  // reveal them together after the stars and the level's name.
  RectTransform* contents = MakeFill(s, "Contents", c);
  view->panelContainer = contents->gameObject();
  Transform* k = &contents->transform();
  AddText(s, k, 420, 60, "HOTEL PROGRESS", 40.0f, kInkSoft);
  RectTransform* track = FromTop(s, "ProgressTrack", k, 500, {640, 84});
  // FromTop centres the track; this moves it 40 to the right to make room for the hotel at its
  // left end.
  track->SetAnchoredPosition({40, -500});
  AddPanel(track, kChip);
  // Flat, so a part-filled bar ends square rather than squeezing a rounded end.
  RectTransform* fillRect = MakeFill(s, "ProgressFill", &track->transform(), 14.0f);
  auto* fill = fillRect->gameObject()->AddComponent<Image>();
  fill->type = Image::Type::Filled;
  fill->fillMethod = Image::FillMethod::Horizontal;
  fill->fillAmount = 0.0f;
  fill->color = kGo;
  fill->raycastTarget = false;
  view->progressBar = fill;
  // Made after the fill, so the number stays readable however far the bar has grown.
  view->progressText = AddLabel(MakeFill(s, "Percent", &track->transform()), "0%", 46.0f, kInk);
  // The picture's centre is 20 outside the track's left end and its half width is 75, so it covers
  // the first 55 units of the track.
  RectTransform* hotel = MakeRect(s, "Hotel", &track->transform(), {0, 0.5f}, {0, 0.5f}, kCentre,
                                  {-20, 6}, {150, 150});
  AddIcon(hotel, HotelSprite());

  AddText(s, k, 640, 60, "REWARD", 40.0f, kInkSoft);
  RectTransform* reward = FromTop(s, "Reward", k, kRewardTop, {kRewardWidth, kRewardHeight});
  RectTransform* rewardCoin = nullptr;
  // The text given here is a placeholder, replaced at once by the configured reward: a coinReward
  // of 50 shows "+50".
  Label* rewardLabel = AddCoinChip(s, "Reward", reward, "+20", &rewardCoin);
  rewardLabel->text = "+" + std::to_string(MainSceneSettings().coinReward);

  // The controller is looked up at the press and not captured, so the button can be built before
  // it exists, and a press without one does nothing.
  Button* next = MakeButton(s, "NextButton", k, {0.5f, 0}, {0, 110}, {540, 150}, "NEXT", kGo, [] {
    if (GameController::instance) GameController::instance->On_NextButtonClicked();
  });
  auto* pulse = next->gameObject()->AddComponent<ScalePulse>();
  pulse->scaleMultiplier = 1.06f;
  pulse->duration = 1.1f;
  view->nextButtonPulse = pulse;
  contents->gameObject()->SetActive(false);

  // The flight goes over everything of the panel; the coins start at the reward's coin.
  RectTransform* flight = MakeFill(s, "CoinFlight", &body->transform());
  // Coins travel from the reward chip's coin to the balance's coin.
  auto* coins = flight->gameObject()->AddComponent<CoinAnimator>();
  coins->coinPrefab = FlyingCoinTemplate();
  coins->_target = balanceCoin;
  // The view and the animator write to this same label, so a change to how one of them updates the
  // balance has to take the other into account.
  coins->_mockCointTxt = view->coinText;
  coins->landingBump = balance;
  // A child of the balance's coin, so the sparks stay on the landing point if the balance is
  // moved.
  RectTransform* glint = Centred(s, "Glint", &balanceCoin->transform(), {0, 0}, {10, 10});
  auto* glintFx = glint->gameObject()->AddComponent<ParticleSystem>();
  LandingGlint(*glintFx);
  coins->landingGlint = glintFx;
  coins->coinStartImage = rewardCoin;
  view->coinAnimator = coins;

  // As the card fades in it grows to its size, and the stars pop one after the other.
  ClipBuilder show("Show", 1.0f);
  show.Curve("scale", {{0.0f, glm::vec4(0.86f, 0.86f, 1, 0)}, {0.3f, glm::vec4(1, 1, 1, 0)}},
             "Fit/Card");
  for (int i = 0; i < 3; ++i) {
    // The stars start at 0.25, 0.40 and 0.55 seconds. The two zero keys keep a star invisible
    // until its turn; it then overshoots to 1.25 and settles 0.3 later. The last one ends at 0.85,
    // inside the clip's one second, which a fourth star at this spacing would just fill.
    const float at = 0.25f + 0.15f * float(i);
    show.Curve("scale",
               {{0.0f, glm::vec4(0, 0, 1, 0)},
                {at, glm::vec4(0, 0, 1, 0)},
                {at + 0.18f, glm::vec4(1.25f, 1.25f, 1, 0)},
                {at + 0.3f, glm::vec4(1, 1, 1, 0)}},
               "Fit/Card/Star" + std::to_string(i));
  }
  // Show is the controller's only state, so it needs no trigger. The animator sits on the body,
  // which is why the paths begin at "Fit".
  body->gameObject()->AddComponent<Animator>()->controller =
      ControllerBuilder().State("Show", show.Build()).Build();

  body->gameObject()->SetActive(false);
  confetti->gameObject()->SetActive(false);
  // Returning the body and not the root lets the caller hide the panel without switching off the
  // view.
  return body->gameObject();
}

namespace {

// The offer's no-coin answer: the play-on button shakes, the balance blushes and a note says why.
std::shared_ptr<AnimatorController> NoCoinController() {
  // This resting clip is what hides the note, as BuildFailPanel leaves it switched on.
  auto rest = ClipBuilder("Rest", 0.0f).ActiveAt(0.0f, false, "Fit/Card/NoCoinNote").Build();
  // The swings shrink from 26 to 5 and end at 0, which is also the button's own x in
  // BuildFailPanel. If the button is moved sideways, these keys must move with it.
  auto shake = ClipBuilder("NoCoin", 0.6f)
                   .Curve("anchoredPosition.x",
                          {{0.0f, glm::vec4(0)},
                           {0.08f, glm::vec4(-26, 0, 0, 0)},
                           {0.18f, glm::vec4(24, 0, 0, 0)},
                           {0.28f, glm::vec4(-18, 0, 0, 0)},
                           {0.38f, glm::vec4(12, 0, 0, 0)},
                           {0.48f, glm::vec4(-5, 0, 0, 0)},
                           {0.6f, glm::vec4(0)}},
                          "Fit/Card/PlayOnButton")
                   .Curve("scale",
                          {{0.0f, glm::vec4(1, 1, 1, 0)},
                           {0.15f, glm::vec4(1.15f, 1.15f, 1, 0)},
                           {0.6f, glm::vec4(1, 1, 1, 0)}},
                          "Fit/Card/Balance")
                   .ActiveAt(0.0f, true, "Fit/Card/NoCoinNote")
                   .Scale(glm::vec3(0.6f), glm::vec3(1.0f), "Fit/Card/NoCoinNote")
                   .Build();
  return TriggerController(rest, {{"NoCoin", shake}});
}

// The stopwatch of the time-added panel: it swings and beats while the time is being added.
std::shared_ptr<AnimatorController> StopwatchController() {
  auto idle = PoseClip("Idle", {});
  // First and last keys are equal, so the swing repeats without a jerk. The curves name no path
  // and so act on the object that holds the animator.
  auto spin = ClipBuilder("Spin", 0.625f)
                  .Loop()
                  .Curve("rotation.z", {{0.0f, glm::vec4(0)},
                                        {0.16f, glm::vec4(-14, 0, 0, 0)},
                                        {0.47f, glm::vec4(14, 0, 0, 0)},
                                        {0.625f, glm::vec4(0)}})
                  .Curve("scale", {{0.0f, glm::vec4(1, 1, 1, 0)},
                                   {0.31f, glm::vec4(1.1f, 1.1f, 1, 0)},
                                   {0.625f, glm::vec4(1, 1, 1, 0)}})
                  .Build();
  // No trigger is set up between the two states, unlike in NoCoinController.
  return ControllerBuilder().State("Idle", idle).State("Spin", spin).Build();
}

}  // namespace

// Two screens share one root and one shade: the offer to play on, and the confirmation after
// buying. Each has its own canvas group so that the view can fade them separately. The texts start
// with the words for a level out of time; the view keeps the labels to change them.
GameObject* BuildFailPanel(MainSceneContext& ctx) {
  Scene& s = *ctx.scene;
  RectTransform* root = MakeFill(s, "FailPanel", &ctx.panels->transform());
  AddShade(s, &root->transform());
  // The view first: it switches its sound off before the sound would play on being shown.
  auto* view = root->gameObject()->AddComponent<FailPanelView>();
  auto* sound = root->gameObject()->AddComponent<AudioSource>();
  sound->clip = Clip("failPanel");
  sound->playOnAwake = true;
  // The button callbacks hold this handle and test it before use, so a press after the view is
  // gone does nothing.
  Handle<FailPanelView> h(view);

  RectTransform* main = MakeFill(s, "Offer", &root->transform());
  view->mainFailPanel = main->gameObject()->AddComponent<CanvasGroup>();
  // The card's top is 540 above the centre and the banner adds 65, so half of 1250 leaves 20 to
  // spare.
  RectTransform* fit = FitFrame(s, &main->transform(), {900, 1250});
  RectTransform* card = Centred(s, "Card", &fit->transform(), {0, 40}, {880, 1000});
  AddCard(card);
  Transform* c = &card->transform();
  view->titleText = AddTitleBanner(s, c, view->timeWords.title, kWhite);
  // The stopwatch of a level out of time, or the heart of one out of lives.
  RectTransform* picture = FromTop(s, "Picture", c, 130, {220, 220});
  Transform* p = &picture->transform();
  // The stopwatch and the heart fill the same rectangle and would overlap if shown together; the
  // view gets both objects so that it can choose.
  view->timePicture = AddIcon(MakeFill(s, "Stopwatch", p), StopwatchSprite())->gameObject();
  view->livesPicture = AddIcon(MakeFill(s, "Heart", p), UiArt().heart)->gameObject();
  view->questionText = AddText(s, c, 370, 70, view->timeWords.question, 50.0f, kInk);
  RectTransform* balance = FromTop(s, "Balance", c, 470, {280, 100});
  view->coinText = AddCoinChip(s, "Balance", balance, "0");

  Button* buy =
      MakeButton(s, "PlayOnButton", c, {0.5f, 0.5f}, {0, -150}, {640, 160}, "", kAccent, [h] {
        if (h) h->On_PlayOnCoinPressed();
      });
  Transform* b = &buy->transform();
  // The button is made without a caption of its own so that text and price can share it. The text
  // has the left 58 percent, 371 of 640 units; the price chip starts there and ends at about 591.
  view->playOnText = AddLabel(MakeRect(s, "Text", b, {0, 0}, {0.58f, 1}, kCentre, {18, 4}, {0, 0}),
                              view->timeWords.playOn, 64.0f, kWhite);
  RectTransform* price =
      MakeRect(s, "Price", b, {0.58f, 0.5f}, {0.58f, 0.5f}, {0, 0.5f}, {0, 4}, {220, 100});
  view->priceText = AddCoinChip(s, "Price", price, "100");

  RectTransform* note = Centred(s, "NoCoinNote", c, {0, -275}, {720, 64});
  AddLabel(note, "Not enough coins", 44.0f, kDanger);
  MakeButton(s, "RetryButton", c, {0.5f, 0}, {0, 110}, {480, 130}, "RETRY", kInkSoft, [h] {
    if (h) h->On_RetryPressed();
  });
  // Placed on the offer and not on the root, because the clip paths start at the offer's "Fit".
  // The other screen has a "Fit/Card" too, and this keeps the shake away from it.
  auto* shake = main->gameObject()->AddComponent<Animator>();
  shake->controller = NoCoinController();

  RectTransform* adder = MakeFill(s, "TimeAdded", &root->transform());
  view->timerAdderPanel = adder->gameObject()->AddComponent<CanvasGroup>();
  // The same margin as the offer: the top is at 40 + 380 + 65 = 485, against half of 1010, which
  // is 505.
  RectTransform* adderFit = FitFrame(s, &adder->transform(), {780, 1010});
  RectTransform* adderCard = Centred(s, "Card", &adderFit->transform(), {0, 40}, {760, 760});
  AddCard(adderCard);
  Transform* a = &adderCard->transform();
  view->boughtText = AddTitleBanner(s, a, view->timeWords.bought, kWhite);
  RectTransform* glow = FromTop(s, "Rays", a, 150, {420, 420});
  AddIcon(glow, RaysSprite(), {kCoin.r, kCoin.g, kCoin.b, 0.55f});
  // The swinging part is a separate child of the rays, so the rays stay still while either picture
  // moves.
  RectTransform* timer = Centred(s, "Swing", &glow->transform(), {0, 0}, {300, 300});
  Transform* swing = &timer->transform();
  view->boughtTimePicture = AddIcon(MakeFill(s, "Stopwatch", swing), StopwatchSprite())->gameObject();
  view->boughtLivesPicture = AddIcon(MakeFill(s, "Heart", swing), UiArt().heart)->gameObject();
  auto* spin = timer->gameObject()->AddComponent<Animator>();
  spin->controller = StopwatchController();
  // Stays off until it is wanted, so the picture rests upright.
  spin->SetEnabled(false);
  view->timerIcon = timer;
  AddText(s, a, 600, 80, "Back to the hunt!", 52.0f, kInk);
  // Off from the start, so that showing the root opens on the offer alone.
  adder->gameObject()->SetActive(false);

  root->gameObject()->SetActive(false);
  return root->gameObject();
}

namespace {

constexpr float kDoorTravel = 1150.0f;  // a door off its half of any screen up to 21:9 wide

// Doors closed (x 0) or apart (x ±kDoorTravel), and the keyhole's scale.
std::shared_ptr<AnimatorController> LoadingDoorsController() {
  // Each door is anchored to its own half of the screen, so offset zero means shut for both.
  const glm::vec2 shut(0.0f), leftAway(-kDoorTravel, 0.0f), rightAway(kDoorTravel, 0.0f);
  auto rest = PoseClip("Default", {});
  // The keyhole turns, swells and shrinks away by 0.22 seconds, while the doors start to part at
  // 0.12. The length comes from the view's constant so that clip and view keep the same time; it
  // must stay above 0.22, or the keys would run past the clip's end.
  auto open = ClipBuilder("Open", LoadingScreenView::kCoverSeconds)
                  .Curve("rotation.z", {{0.0f, glm::vec4(0)}, {0.15f, glm::vec4(-90, 0, 0, 0)}},
                         "Cover/Hole")
                  .Curve("scale",
                         {{0.0f, glm::vec4(1, 1, 1, 0)},
                          {0.12f, glm::vec4(1.15f, 1.15f, 1, 0)},
                          {0.22f, glm::vec4(0, 0, 1, 0)}},
                         "Cover/Hole")
                  .Curve("anchoredPosition",
                         {{0.0f, glm::vec4(0)},
                          {0.12f, glm::vec4(0)},
                          {LoadingScreenView::kCoverSeconds, glm::vec4(leftAway, 0, 0)}},
                         "Cover/DoorLeft")
                  .Curve("anchoredPosition",
                         {{0.0f, glm::vec4(0)},
                          {0.12f, glm::vec4(0)},
                          {LoadingScreenView::kCoverSeconds, glm::vec4(rightAway, 0, 0)}},
                         "Cover/DoorRight")
                  .Build();
  // The doors meet at 0.35 seconds and the keyhole pops up only then, since before that there is
  // no seam for it to sit on. The single rotation key sets it upright again after Open has left it
  // at -90 degrees.
  auto close = ClipBuilder("Close", 0.6f)
                   .Curve("anchoredPosition",
                          {{0.0f, glm::vec4(leftAway, 0, 0)},
                           {0.35f, glm::vec4(shut, 0, 0)},
                           {0.6f, glm::vec4(shut, 0, 0)}},
                          "Cover/DoorLeft")
                   .Curve("anchoredPosition",
                          {{0.0f, glm::vec4(rightAway, 0, 0)},
                           {0.35f, glm::vec4(shut, 0, 0)},
                           {0.6f, glm::vec4(shut, 0, 0)}},
                          "Cover/DoorRight")
                   .Curve("rotation.z", {{0.0f, glm::vec4(0)}}, "Cover/Hole")
                   .Curve("scale",
                          {{0.0f, glm::vec4(0, 0, 1, 0)},
                           {0.35f, glm::vec4(0, 0, 1, 0)},
                           {0.5f, glm::vec4(1.15f, 1.15f, 1, 0)},
                           {0.6f, glm::vec4(1, 1, 1, 0)}},
                          "Cover/Hole")
                   .Build();
  // The empty resting clip is both the starting state and a trigger of its own, so the doors can
  // be sent back to it by name.
  return TriggerController(rest, {{"Open", open}, {"Close", close}, {"Default", rest}});
}

// One of the two doors: the cream face with a raised upper and lower panel, a brass knob by the
// seam and a gilded edge where the two doors meet.
RectTransform* MakeDoor(Scene& s, const std::string& name, Transform* cover, bool left) {
  // The 2 extra units of width push each door 1 past its half, so the doors overlap at the seam
  // and no thin gap shows when they are shut.
  RectTransform* door = MakeRect(s, name, cover, {left ? 0.0f : 0.5f, 0}, {left ? 0.5f : 1.0f, 1},
                                 kCentre, {0, 0}, {2, 0});
  AddPanel(door, kBar, false);
  Transform* d = &door->transform();
  // Makes one raised panel, 55 in from the sides of its band and 35 from its top and bottom. The
  // negative inset lets the frame stand 6 outside the face.
  auto framed = [&](const std::string& part, glm::vec2 anchorMin, glm::vec2 anchorMax) {
    RectTransform* face = MakeRect(s, part, d, anchorMin, anchorMax, kCentre, {0, 0}, {-110, -70});
    AddPanel(face, glm::mix(kBar, kChip, 0.45f));
    RectTransform* frame = MakeFill(s, "Frame", &face->transform(), -6.0f);
    auto* image = frame->gameObject()->AddComponent<Image>();
    image->sprite = UiArt().roundedFrame;
    image->type = Image::Type::Sliced;
    image->color = kChip;
    image->raycastTarget = false;
  };
  framed("UpperPanel", {0, 0.45f}, {1, 0.97f});
  framed("LowerPanel", {0, 0.03f}, {1, 0.43f});
  // The seam is the right edge of the left door and the left edge of the right one, so anchor and
  // offset are mirrored. The knob's near side is 42 - 22 = 20 from the edge.
  RectTransform* knob =
      MakeRect(s, "Knob", d, {left ? 1.0f : 0.0f, 0.40f}, {left ? 1.0f : 0.0f, 0.40f}, kCentre,
               {left ? -42.0f : 42.0f, 0}, {44, 44});
  AddDisc(knob, kCoin);
  // The pivot is on the seam side, so the strip's 14 units lie inside its own door. With the doors
  // overlapping by 2, the shut pair shows a band 26 wide.
  RectTransform* edge = MakeRect(s, "Edge", d, {left ? 1.0f : 0.0f, 0}, {left ? 1.0f : 0.0f, 1},
                                 {left ? 1.0f : 0.0f, 0.5f}, {0, 0}, {14, 0});
  AddPanel(edge, kCoin, false);
  return door;
}

}  // namespace

// The root stays active to keep the animator and the view running, and just the cover is switched.
// It hangs from the canvas root and not from the panels, so it has to be built after them to lie
// on top.
GameObject* BuildLoadingScreen(MainSceneContext& ctx) {
  Scene& s = *ctx.scene;
  RectTransform* root = MakeFill(s, "LoadingScreen", &ctx.canvasRoot->transform());
  auto* group = root->gameObject()->AddComponent<CanvasGroup>();
  // The root has no graphic of its own, so touches are caught only while the cover is on.
  group->blocksRaycasts = true;
  RectTransform* cover = MakeFill(s, "Cover", &root->transform());
  // Clear itself: it only catches the touches while the doors move.
  Image* bg = AddPanel(cover, {1, 1, 1, 0}, false);
  Transform* c = &cover->transform();
  MakeDoor(s, "DoorLeft", c, true);
  MakeDoor(s, "DoorRight", c, false);
  // Made after the doors so that it lies over their seam. The keyhole picture is its child and so
  // turns and scales with the disc.
  RectTransform* hole = Centred(s, "Hole", c, {0, 0}, {230, 230});
  AddDisc(hole, kAccent);
  AddIcon(Centred(s, "Keyhole", &hole->transform(), {0, -4}, {150, 150}), KeyholeSprite());
  auto* doors = root->gameObject()->AddComponent<Animator>();
  doors->controller = LoadingDoorsController();
  cover->gameObject()->SetActive(false);

  auto* view = root->gameObject()->AddComponent<LoadingScreenView>();
  view->bg = bg;
  view->canvasGroup = group;
  view->loadingEffectAnim = doors;
  view->loadingScreenHole = &hole->transform();
  // This finds a group because BuildWinPanel returns the body, which carries one. Without a win
  // panel at this point the view's levelWinGroup is left unset here.
  if (ctx.uiController && ctx.uiController->winPanel)
    view->levelWinGroup = ctx.uiController->winPanel->GetComponent<CanvasGroup>();
  // An existing group is reused, so the bar does not end up with two; without a goals bar the link
  // is skipped.
  if (GameObject* goals = s.Find("GoalsBar")) {
    auto* goalsGroup = goals->GetComponent<CanvasGroup>();
    view->goalsViewGroup = goalsGroup ? goalsGroup : goals->AddComponent<CanvasGroup>();
  }
  // Gives the game controller its way to the doors; without a controller the screen is still
  // built.
  if (ctx.gameController) ctx.gameController->_loadingScreenView = view;
  return cover->gameObject();
}

}  // namespace kh
