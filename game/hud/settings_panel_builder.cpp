#include "game/hud/settings_panel_builder.h"

#include "game/hud/custom_toggle_handler.h"
#include "game/hud/ui_controller.h"
#include "game/hud/ui_fit_scale.h"
#include "game/scene/main_scene.h"
#include "game/scene/ui_kit.h"
#include "platform/anim/animation_builders.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"

namespace kh {
namespace {

using namespace ui_palette;

// The name becomes the button's object name, which scripts click, so it must stay in step with
// kSettingsSwitchNames; the caption is what the player reads.
struct SwitchArt {
  const char* name;
  const char* caption;
  std::shared_ptr<Sprite> on, off;  // the same picture for both gets a strike while off
};

// Canvas units of one switch row.
constexpr float kRowWidth = 820.0f;
constexpr float kRowHeight = 150.0f;
constexpr float kRowGap = 24.0f;
constexpr float kTrackWidth = 190.0f;
constexpr float kTrackHeight = 88.0f;
constexpr float kKnob = 70.0f;

// One row: the setting's picture on the left (struck through while off), its name, and on the
// right a switch whose knob sits right under "ON" or left beside "OFF".
void MakeSwitch(Scene& s, Transform* card, float y, const SwitchArt& art) {
  Button* row = MakeButton(s, art.name, card, {0.5f, 1.0f}, {0, y}, {kRowWidth, kRowHeight}, "",
                           kChip, nullptr);
  Transform* r = &row->transform();
  RectTransform* picture =
      MakeRect(s, "Picture", r, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {28, 0}, {100, 100});
  Image* image = AddIcon(picture, art.on, kInk);
  RectTransform* strike = MakeRect(s, "Strike", &picture->transform(), {0.5f, 0.5f},
                                   {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {124, 16});
  strike->transform().SetLocalEulerAngles({0, 0, -45});
  AddPanel(strike, kDanger)->raycastTarget = false;

  RectTransform* caption = MakeRect(s, "Caption", r, {0, 0}, {1, 1}, {0, 0.5f}, {150, 0},
                                    {-(150.0f + kTrackWidth + 40.0f), 0});
  Label* text = AddLabel(caption, art.caption, 44.0f, kInk);
  text->alignment = TextAlignment::Left;
  text->raycastTarget = false;

  RectTransform* track = MakeRect(s, "Switch", r, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-28, 0},
                                  {kTrackWidth, kTrackHeight});
  Image* trackImage = AddPanel(track, kGo);
  trackImage->sprite = UiArt().pill;
  trackImage->raycastTarget = false;
  float travel = (kTrackWidth - kKnob) * 0.5f - 9.0f;
  RectTransform* knob = MakeRect(s, "Knob", &track->transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                 {0.5f, 0.5f}, {travel, 0}, {kKnob, kKnob});
  AddDisc(knob, kWhite)->raycastTarget = false;
  RectTransform* word = MakeRect(s, "State", &track->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f},
                                 {0, 0}, {-24, 0});
  Label* state = AddLabel(word, "ON", 36.0f, kWhite);
  state->raycastTarget = false;

  auto* toggle = row->gameObject()->AddComponent<CustomToggleHandler>();
  toggle->targetImage = image;
  toggle->onSprite = art.on;
  toggle->offSprite = art.off;
  toggle->stateLabel = state;
  toggle->knob = knob;
  toggle->knobOnX = travel;
  toggle->knobOffX = -travel;
  toggle->track = trackImage;
  toggle->labelShift = kKnob * 0.5f;
  toggle->group = row->gameObject()->AddComponent<CanvasGroup>();
  // Only a picture that is the same on and off needs the strike to tell the two apart.
  if (art.on == art.off) toggle->offMark = strike->gameObject();
  else strike->gameObject()->SetActive(false);
}

// One panel under `layer`, hidden until its animator opens it; returns that animator.
Animator* BuildPanel(MainSceneContext& ctx, const std::string& name, const std::string& closeName,
                     void (*onClose)()) {
  Scene& s = *ctx.scene;
  RectTransform* root = MakeFill(s, name, &ctx.panels->transform());
  RectTransform* body = MakeFill(s, "Body", &root->transform());
  // The shade takes every tap that misses the card: nothing behind an open panel is reachable.
  RectTransform* shade = MakeFill(s, "Shade", &body->transform());
  AddPanel(shade, {kShade.r, kShade.g, kShade.b, 1.0f}, false)->raycastTarget = true;
  shade->gameObject()->AddComponent<CanvasGroup>()->alpha = kShade.a;

  const UiSprites& art = UiArt();
  const SwitchArt switches[] = {
      {kSettingsSwitchNames[0], "SOUND", art.soundOn, art.soundOff},
      {kSettingsSwitchNames[1], "MUSIC", art.music, art.music},
      {kSettingsSwitchNames[2], "EFFECTS", art.bell, art.bell},
      {kSettingsSwitchNames[3], "HAPTICS", art.vibration, art.vibration},
      {kSettingsSwitchNames[4], "REDUCED MOTION", art.motion, art.motion},
      {kSettingsSwitchNames[5], "LARGE TEXT", art.plus, art.plus},
  };
  constexpr int kCount = int(std::size(switches));
  float top = 200.0f;
  float height = top + kCount * (kRowHeight + kRowGap) + 190.0f;
  // Six switches make a tall card: on a landscape window it is scaled down to fit the height.
  constexpr float kCardWidth = 920.0f, kCardLift = 40.0f;
  RectTransform* fit = MakeFill(s, "Fit", &body->transform());
  fit->gameObject()->AddComponent<UiFitScale>()->designSize = {kCardWidth,
                                                               height + 2.0f * kCardLift};
  RectTransform* card = MakeRect(s, "Card", &fit->transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                 {0.5f, 0.5f}, {0, kCardLift}, {kCardWidth, height});
  AddCard(card);
  Transform* c = &card->transform();
  AddLabel(MakeRect(s, "Title", c, {0, 1}, {1, 1}, {0.5f, 1}, {0, -60}, {-60, 100}), "SETTINGS",
           70.0f, kInk);
  for (int i = 0; i < kCount; ++i)
    MakeSwitch(s, c, -top - kRowHeight * 0.5f - float(i) * (kRowHeight + kRowGap), switches[i]);
  MakeButton(s, closeName, c, {0.5f, 0}, {0, 100}, {400, 120}, "CLOSE", kInkSoft, onClose);

  auto hidden = ClipBuilder("Hidden", 0.0f).ActiveAt(0.0f, false, "Body").Build();
  auto open = ClipBuilder("Open", 0.2f)
                  .ActiveAt(0.0f, true, "Body")
                  .Scale(glm::vec3(0.85f), glm::vec3(1.0f), "Body/Fit/Card")
                  .Build();
  auto close = ClipBuilder("Close", 0.15f)
                   .Scale(glm::vec3(1.0f), glm::vec3(0.85f), "Body/Fit/Card")
                   .ActiveAt(0.15f, false, "Body")
                   .Build();
  auto* animator = root->gameObject()->AddComponent<Animator>();
  animator->controller =
      TriggerController(hidden, {{"SettingOpen", open}, {"SettingClose", close}});
  // Menus animate in real time: they open the same way with the game slowed or held.
  animator->useUnscaledTime = true;
  body->gameObject()->SetActive(false);
  return animator;
}

}  // namespace

void AddSettingsToMainScene(MainSceneContext& ctx) {
  // The close button calls the same toggle that opens the panel, which closes it because the flag
  // is set by then. The lambda captures nothing, as the plain function pointer requires, and looks
  // the controller up at click time.
  ctx.uiController->settingsAnimator = BuildPanel(ctx, "Settings", "CloseButton", [] {
    if (UIController::instance) UIController::instance->OnClickSettingsOpen();
  });
  ctx.uiController->settingAnimHomepage =
      BuildPanel(ctx, "HomeSettings", "HomeSettingsCloseButton", [] {
    if (UIController::instance) UIController::instance->OnClickSettingsOpen_Homepage();
  });
}

}  // namespace kh
