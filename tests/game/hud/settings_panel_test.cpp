// The settings panels: each switch flips its stored setting at once and shows it with a picture,
// a word and a knob; an open panel holds the clock and keeps every tap from the room; switching
// a sound off while it fades leaves nothing of it playing.
#include "game/core/screen_area.h"
#include "app/automation/screen_locator.h"
#include "content/catalogue.h"
#include "game/clues/clue_element.h"
#include "game/clues/clue_manager.h"
#include "game/clues/level_factory.h"
#include "game/home/homepage_manager.h"
#include "game/hud/custom_toggle_handler.h"
#include "game/interaction/camera_controller.h"
#include "game/interaction/interaction_detection.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "tests/game/flow/game_fixture.h"

namespace kh {
namespace {

using testing::GameFixture;
using testing::MakeClip;
using Setting = CustomToggleHandler::Setting;

class SettingsPanelTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    MainSceneSettings().sounds["music"] = MakeClip("music", 30.0f);
    MainSceneSettings().sounds["button"] = MakeClip("button", 0.1f);
    MainSceneSettings().sounds["winConfetti"] = MakeClip("winConfetti", 4.0f);
    MainSceneSettings().sounds["timerTick"] = MakeClip("timerTick", 1.0f);
  }
  // The switch of the level's panel.
  CustomToggleHandler& Switch(const std::string& name) {
    Transform* t = scene().Find("Settings")->transform().Find("Body/Fit/Card/" + name);
    EXPECT_NE(t, nullptr) << name;
    return *t->gameObject()->GetComponent<CustomToggleHandler>();
  }
  std::string Word(CustomToggleHandler& s) { return s.stateLabel->text; }
  float KnobX(CustomToggleHandler& s) { return s.knob->anchoredPosition().x; }
  bool Struck(CustomToggleHandler& s) {
    return s.targetImage->gameObject()->transform().Find("Strike")->gameObject()->activeSelf();
  }
  AudioSource& Music() const { return *SoundsController::instance->bgAudioSource; }
  void OpenLevelSettings() {
    Hud().OnClickSettingsOpen();
    Seconds(0.3f);
  }
};

TEST(SettingsToggleName, TheObjectsNameChoosesTheSetting) {
  struct Case {
    const char* name;
    Setting setting;
  } cases[] = {{"HapticToggle", Setting::Haptic},   {"MyHapticButton", Setting::Haptic},
               {"hapticToggle", Setting::Sound},    {"SoundToggle", Setting::Sound},
               {"MusicToggle", Setting::Music},     {"EffectsToggle", Setting::Effects},
               {"ReducedMotionToggle", Setting::ReducedMotion}, {"Toggle", Setting::Sound}};
  for (const Case& c : cases)
    EXPECT_EQ(int(CustomToggleHandler::SettingForName(c.name)), int(c.setting)) << c.name;
}

// Every switch of the panel: one press stores off and shows it in three ways that do not
// depend on colour (the word, the knob's side and the picture); a second press undoes it.
TEST_F(SettingsPanelTest, EverySwitchFlipsItsStoredSettingAndShowsIt) {
  struct Case {
    const char* name;
    const char* key;
    bool startsOn;
  } cases[] = {{"SoundToggle", "SOUND", true},
               {"MusicToggle", "MUSIC", true},
               {"EffectsToggle", "EFFECTS", true},
               {"HapticToggle", "HAPTIC", true},
               {"ReducedMotionToggle", "REDUCED_MOTION", false}};
  StartLevel(1);
  OpenLevelSettings();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CustomToggleHandler& s = Switch(c.name);
    ASSERT_EQ(s.isOn, c.startsOn);
    std::string wordBefore = Word(s);
    float knobBefore = KnobX(s);
    auto pictureBefore = s.targetImage->sprite;
    bool struckBefore = Struck(s);

    s.button->Click();
    EXPECT_EQ(store.GetInt(c.key, -1), c.startsOn ? 0 : 1);
    EXPECT_EQ(s.isOn, !c.startsOn);
    EXPECT_NE(Word(s), wordBefore);
    EXPECT_EQ(Word(s), c.startsOn ? "OFF" : "ON");
    EXPECT_NE(KnobX(s), knobBefore);
    EXPECT_TRUE(s.targetImage->sprite != pictureBefore || Struck(s) != struckBefore)
        << "the picture itself changes, not only its colour";

    s.button->Click();
    EXPECT_EQ(store.GetInt(c.key, -1), c.startsOn ? 1 : 0);
    EXPECT_EQ(Word(s), wordBefore);
    EXPECT_EQ(KnobX(s), knobBefore);
  }
}

TEST_F(SettingsPanelTest, WithSoundStoredOffOnePressStartsTheMusic) {
  store.SetInt("SOUND", 0);
  StartLevel(1);
  OpenLevelSettings();
  CustomToggleHandler& s = Switch("SoundToggle");
  EXPECT_EQ(s.targetImage->sprite, s.offSprite);
  int raised = 0;
  s.EventToggleOn.Add([&] { ++raised; });
  s.button->Click();
  EXPECT_EQ(s.targetImage->sprite, s.onSprite);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(store.GetInt("SOUND", -1), 1);
  EXPECT_TRUE(Music().isPlaying());
}

TEST_F(SettingsPanelTest, MusicAndEffectsShowThemselvesPartOfTheSound) {
  StartLevel(1);
  OpenLevelSettings();
  CustomToggleHandler& sound = Switch("SoundToggle");
  CustomToggleHandler& music = Switch("MusicToggle");
  CustomToggleHandler& effects = Switch("EffectsToggle");
  CustomToggleHandler& haptics = Switch("HapticToggle");
  music.button->Click();  // music off, effects on, before the sound goes
  sound.button->Click();
  for (CustomToggleHandler* s : {&music, &effects})
    EXPECT_LT(s->group->alpha, 1.0f) << "faint while the sound is off";
  EXPECT_EQ(haptics.group->alpha, 1.0f) << "haptics are not a sound";
  // Each keeps its own state, and can still be switched for when the sound comes back.
  EXPECT_EQ(Word(music), "OFF");
  EXPECT_EQ(Word(effects), "ON");
  effects.button->Click();
  EXPECT_EQ(store.GetInt("EFFECTS", -1), 0);
  effects.button->Click();
  // The sound back on brings them back as they were.
  sound.button->Click();
  for (CustomToggleHandler* s : {&music, &effects}) EXPECT_EQ(s->group->alpha, 1.0f);
  EXPECT_EQ(Word(music), "OFF");
  EXPECT_FALSE(Music().isPlaying()) << "the music's own switch is still off";
  // The home page's panel shows the same, opened after the change.
  Transform* home = scene().Find("HomeSettings")->transform().Find("Body/Fit/Card/MusicToggle");
  sound.button->Click();  // on -> off through the level's panel
  Hud().OnClickSettingsOpen();
  Hud().OnClickSettingsOpen_Homepage();
  Seconds(0.3f);
  auto* other = home->gameObject()->GetComponent<CustomToggleHandler>();
  EXPECT_LT(other->group->alpha, 1.0f);
}

TEST_F(SettingsPanelTest, BothPanelsFollowASettingChangedOnEither) {
  StartLevel(1);
  OpenLevelSettings();
  Switch("MusicToggle").button->Click();
  Transform* home = scene().Find("HomeSettings")->transform().Find("Body/Fit/Card/MusicToggle");
  auto* other = home->gameObject()->GetComponent<CustomToggleHandler>();
  Hud().OnClickSettingsOpen();
  Hud().OnClickSettingsOpen_Homepage();
  Seconds(0.3f);
  EXPECT_FALSE(other->isOn);
  EXPECT_EQ(other->stateLabel->text, "OFF");
}

TEST_F(SettingsPanelTest, AToggleWithoutPictureStillSwitches) {
  StartLevel(1);
  GameObject* obj = scene().CreateObject("HapticSwitch");
  auto* button = obj->AddComponent<Button>();
  obj->AddComponent<CustomToggleHandler>();
  Frame();
  button->Click();
  EXPECT_EQ(store.GetInt("HAPTIC", -1), 0);
  EXPECT_FALSE(SaveSystem::GetHapticState());
}

TEST_F(SettingsPanelTest, TheClockHoldsWhileAPanelIsOpen) {
  StartLevel(1);
  Tap();  // the first press starts the clock
  Seconds(2.0f);
  int before = Hud().totalSeconds;
  OpenLevelSettings();
  EXPECT_EQ(Hud().OpenSettingsPanel(), "level");
  Seconds(30.0f);
  EXPECT_EQ(Hud().totalSeconds, before) << "no time lost in the menu";
  Hud().OnClickSettingsOpen();
  EXPECT_EQ(Hud().OpenSettingsPanel(), "");
  Seconds(3.05f);
  EXPECT_EQ(Hud().totalSeconds, before - 3);
}

TEST_F(SettingsPanelTest, MusicSwitchedOffWhileItFadesInStaysOff) {
  StartLevel(1);
  Seconds(0.2f);  // the fade-in is under way
  ASSERT_GT(Music().volume, 0.0f);
  SaveSystem::instance->ToggleMusic(false);
  EXPECT_FALSE(Music().isPlaying());
  Seconds(1.0f);
  EXPECT_FALSE(Music().isPlaying());
  EXPECT_EQ(Music().volume, 0.0f);
  // Effects are still on: only the music obeys the music switch.
  int before = audio.activeVoices();
  SoundsController::instance->PlaySound(SoundsController::instance->button);
  EXPECT_EQ(audio.activeVoices(), before + 1);
}

TEST_F(SettingsPanelTest, SoundSwitchedOffWhileTheMusicFadesOutAtAWinStopsIt) {
  StartLevel(1);
  Seconds(1.0f);
  MainController::instance->SetActionType(GameState::Levelwin);
  Seconds(0.2f);
  ASSERT_TRUE(Music().isPlaying());
  SaveSystem::instance->ToggleSound(false);
  EXPECT_FALSE(Music().isPlaying());
  Seconds(1.0f);
  EXPECT_FALSE(Music().isPlaying());
}

TEST_F(SettingsPanelTest, EffectsSwitchedOffSilenceTheEffectStillRinging) {
  StartLevel(1);
  int music = audio.activeVoices();
  SoundsController::instance->PlaySound(SoundsController::instance->winConfetti);  // 4 s long
  Seconds(0.5f);
  ASSERT_EQ(audio.activeVoices(), music + 1);
  SaveSystem::instance->ToggleEffects(false);
  EXPECT_EQ(audio.activeVoices(), music);
  SoundsController::instance->PlaySound(SoundsController::instance->button);
  EXPECT_EQ(audio.activeVoices(), music);
  EXPECT_TRUE(Music().isPlaying()) << "the music has its own switch";
}

TEST_F(SettingsPanelTest, TheTimerTickStopsWithTheEffectsAndComesBackWithThem) {
  MainSceneSettings().levelPrefabs = testing::TestLevels(3, 12);
  StartLevel(1);
  Tap();
  Seconds(2.5f);  // 10 s left: the tick runs
  AudioSource& tick = *Hud().timerAudioSource;
  ASSERT_TRUE(tick.isPlaying());
  SaveSystem::instance->ToggleSound(false);
  EXPECT_FALSE(tick.isPlaying());
  SaveSystem::instance->ToggleSound(true);
  EXPECT_TRUE(tick.isPlaying());
  SaveSystem::instance->ToggleEffects(false);
  EXPECT_FALSE(tick.isPlaying());
}

// A room with real clues: the open panel takes a tap on a clue, which neither finds it nor counts
// as a wrong tap; the same tap with the panel closed finds it.
TEST_F(SettingsPanelTest, ATapThroughTheOpenPanelFindsNothingBehindIt) {
  auto levels = LoadAllLevels(DefaultContentDir());
  ASSERT_TRUE(levels) << levels.error();
  MainSceneSettings().levelPrefabs = LevelFactory::MakeLevelPrefabs(*levels);
  store.SetInt(SaveSystem::LEVEL_KEY, 4);
  store.SetInt(SaveSystem::HINT_TUTORIAL_DONE_KEY, 1);  // no tutorial layer over the room
  StartGame();
  Seconds(1.1f);
  ASSERT_TRUE(HomepageManager::instance);
  HomepageManager::instance->On_PlayButtonPress();
  Seconds(3.0f);
  ASSERT_EQ(State(), GameState::Gameplay);

  ClueElement* target = nullptr;
  glm::vec2 at{0.0f};
  for (const Handle<ClueElement>& h : ClueManager::Instance->allCluesList()) {
    if (!h || !h->isTarget || h->found) continue;
    auto p = ScreenLocator::SceneObjectCentre(*h->gameObject());
    // Clear of the HUD at the top and the clue panel at the bottom, and not under anything.
    RaycastHit hit;
    const ScreenRect open = ScreenArea::Open(Screen::width, Screen::height);
    if (p && p->x > open.x + 40 && p->x < open.x + open.width - 40 && p->y > open.y + 40 &&
        p->y < open.y + open.height - 40 &&
        Physics::Raycast(Camera::main()->ScreenPointToRay(*p), hit) &&
        hit.gameObject() == h->gameObject()) {
      target = h.get();
      at = *p;
      break;
    }
  }
  ASSERT_NE(target, nullptr);
  auto tapAt = [&](glm::vec2 p) {
    InputEvent down;
    down.type = InputEvent::Type::MouseDown;
    down.position = p;
    engine->Inject(down);
    Frame();
    InputEvent up = down;
    up.type = InputEvent::Type::MouseUp;
    engine->Inject(up);
    Frame();
  };
  // A finger drawn up the screen.
  auto dragUp = [&](glm::vec2 from) {
    InputEvent e;
    e.type = InputEvent::Type::TouchDown;
    e.position = from;
    engine->Inject(e);
    Frame();
    for (int i = 1; i <= 20; ++i) {
      e.type = InputEvent::Type::TouchMove;
      e.position = from + glm::vec2(0.0f, 10.0f * float(i));
      engine->Inject(e);
      Frame();
    }
    e.type = InputEvent::Type::TouchUp;
    engine->Inject(e);
    Seconds(0.5f);
  };
  auto* taps = scene().FindObjectOfType<InteractionDetection>();
  OpenLevelSettings();
  tapAt(at);
  Seconds(0.5f);
  EXPECT_FALSE(target->found);
  EXPECT_EQ(taps->wrongTaps(), 0);
  EXPECT_EQ(Hud().OpenSettingsPanel(), "level");
  // Nor does a drag over the panel pan the room (zoomed in, so that it could pan).
  auto* controller = scene().FindObjectOfType<CameraController>();
  controller->SetTargetOrthoSize(3.0f);
  Seconds(1.5f);
  glm::vec3 camera = Camera::main()->transform().position();
  const glm::vec2 middle(360.0f, 820.0f);  // above the clue panel, below the top bar
  dragUp(middle);
  EXPECT_EQ(Camera::main()->transform().position(), camera);

  Hud().OnClickSettingsOpen();
  Seconds(0.5f);
  dragUp(middle);
  EXPECT_NE(Camera::main()->transform().position(), camera) << "the same drag pans it";
  auto p = ScreenLocator::SceneObjectCentre(*target->gameObject());
  ASSERT_TRUE(p);
  tapAt(*p);
  Seconds(0.5f);
  EXPECT_TRUE(target->found) << "the same tap reaches the clue with the panel closed";
}

}  // namespace
}  // namespace kh
