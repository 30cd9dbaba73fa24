// The pause panel (Escape, the HUD's button, a window out of focus), the timer's last ten
// seconds, and a locked hint button that says why, played as a player would.
#include "game/flow/game_controller.h"
#include "game/hud/tabular_text.h"
#include "game/hud/ui_controller.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "tests/app/plain_level_fixture.h"
#include "tests/support/quick_click.h"

namespace kh::testing {
namespace {

class PauseTest : public PlainLevelFixture {};

TEST_F(PauseTest, EscapeAndThePauseButtonHoldTheCountdownUntilResumed) {
  struct Case {
    const char* how;
    const char* open;
    const char* close;
  };
  const Case cases[] = {{"escape", "key escape", "key escape"},
                        {"the HUD's button", "click PauseButton", "click ResumeButton"}};
  // Both ways of pausing run in one fixture, so the level is started twice; StartPlainLevel allows
  // that because it empties the room list before filling it again.
  for (const Case& c : cases) {
    ASSERT_TRUE(StartPlainLevel().empty());
    // The countdown reads 88 when the game is paused and must still read 88 after 5 s in the
    // pause; had it gone on, it would be near 83. One second after resuming it reads 87, so the
    // pause cost no time and the clock does run again.
    auto failures =
        Play(std::string("tap 620 300\nwait 2.2\nexpect timer.seconds 88\n") + c.open +
             "\nframes 2\nexpect panels.pause true\nwait 5\n"
             "expect timer.seconds 88\n" +
             c.close + "\nframes 2\nexpect panels.pause false\nwait 1\nexpect timer.seconds 87\n");
    EXPECT_TRUE(failures.empty()) << c.how << ": " << ::testing::PrintToString(failures);
  }
}

TEST_F(PauseTest, ThePausedGameTakesNoTaps) {
  ASSERT_TRUE(StartPlainLevel().empty());
  PlayExpecting(
      "key escape\nframes 2\nexpect panels.pause true\n"
      "tap 620 300\ntap-object Thing0\nwait 0.3\nexpect wrongTaps 0\nexpect clues.Thing0.found "
      "false\n");
}

TEST_F(PauseTest, NothingPausesWhileTheHomePageIsStillLeaving) {
  // Paused as Play slides the page away, the stopped time held the page on the screen under the
  // pause panel, whose Home then led to the page the player was on.
  ASSERT_TRUE(StartPlainLevel().empty());
  PlayExpecting(
      "click PauseButton\nframes 2\nclick HomeButton\nwait 2\nexpect panels.home true\n"
      "click PlayButton\nwait 0.1\nexpect state Gameplay\nexpect panels.home true\n"
      "key escape\nframes 2\nexpect panels.pause false\n"
      "wait 1.5\nexpect panels.home false\nkey escape\nframes 2\nexpect panels.pause true\n");
}

TEST_F(PauseTest, ThePausedRoomDoesNotZoom) {
  const char* zooms[] = {"wheel 3", "pinch 360 640 100 400 0.4"};
  for (const char* zoom : zooms) {
    SCOPED_TRACE(zoom);
    ASSERT_TRUE(StartPlainLevel().empty());
    const float size = Report()["camera"]["targetOrthoSize"].get<float>();
    PlayExpecting(std::string("key escape\nframes 2\nexpect panels.pause true\n") + zoom +
                  "\nwait 0.5\nexpect camera.targetOrthoSize " + std::to_string(size) +
                  "\nkey escape\nframes 2\nexpect panels.pause false\n");
    // In play the same gesture zooms.
    PlayExpecting(std::string(zoom) + "\nwait 0.5\n");
    EXPECT_LT(Report()["camera"]["targetOrthoSize"].get<float>(), size - 0.5f);
  }
}

TEST_F(PauseTest, TheRoomDoesNotZoomUnderTheWinCardOrTheFailPanel) {
  for (const char* key : {"c", "f"}) {
    SCOPED_TRACE(key);
    GameController::devKeysEnabled = true;
    ASSERT_TRUE(StartPlainLevel().empty());
    const float size = Report()["camera"]["targetOrthoSize"].get<float>();
    PlayExpecting(std::string("tap 360 400\nkey ") + key +
                  "\nwait 3\nwheel 3\nwait 0.5\n"
                  "expect camera.targetOrthoSize " +
                  std::to_string(size) + "\n");
  }
}

TEST_F(PauseTest, AOneFrameClickOnAPanelButtonIsNoTapOnTheRoomUnderIt) {
  // A quick click or tap: the press and the release in one frame. Resume closes the panel with
  // the release; the room under the button sees no tap.
  struct Case {
    const char* how;
    InputEvent::Type down, up;
  };
  const Case cases[] = {{"mouse", InputEvent::Type::MouseDown, InputEvent::Type::MouseUp},
                        {"finger", InputEvent::Type::TouchDown, InputEvent::Type::TouchUp}};
  ASSERT_TRUE(StartPlainLevel().empty());
  for (const Case& c : cases) {
    auto failures = Play("click PauseButton\nframes 2\nexpect panels.pause true\n");
    ASSERT_TRUE(failures.empty()) << c.how << ": " << ::testing::PrintToString(failures);
    ASSERT_TRUE(ClickInOneFrame(*engine, "ResumeButton", c.down, c.up));
    failures = Play("wait 0.5\nexpect panels.pause false\nexpect wrongTaps 0\n");
    EXPECT_TRUE(failures.empty()) << c.how << ": " << ::testing::PrintToString(failures);
  }
}

TEST_F(PauseTest, FocusLossShowsThePanelAndFocusBackResumes) {
  ASSERT_TRUE(StartPlainLevel().empty());
  PlayExpecting(
      "focus lost\nframes 2\nexpect panels.pause true\nfocus gained\nframes 2\n"
      "expect panels.pause false\n"
      // Paused by the player before leaving: coming back leaves it paused.
      "key escape\nframes 2\nfocus lost\nframes 2\nfocus gained\nframes 2\nexpect panels.pause "
      "true\n");
}

TEST_F(PauseTest, SettingsOpenOverThePanelAndEscapeClosesThemFirst) {
  ASSERT_TRUE(StartPlainLevel().empty());
  PlayExpecting(
      "click PauseButton\nframes 2\nclick SettingsButton\nwait 0.3\nexpect panels.settings true\n"
      "key escape\nwait 0.3\nexpect panels.settings false\nexpect panels.pause true\n"
      "key escape\nframes 2\nexpect panels.pause false\n");
}

TEST_F(PauseTest, EscapeClosesTheHomePagesSettingsToo) {
  ASSERT_TRUE(StartPlainLevel().empty());
  PlayExpecting(
      "click PauseButton\nframes 2\nclick HomeButton\nwait 1.5\nexpect panels.home true\n"
      "click HomeSettingsButton\nwait 0.3\nexpect settings.open home\n"
      "key escape\nwait 0.3\nexpect settings.open null\nexpect panels.home true\n");
}

TEST_F(PauseTest, EscapeClosesTheHintModeBeforeItPauses) {
  ASSERT_TRUE(StartPlainLevel().empty());
  const int coins = Report()["coins"].get<int>();
  PlayExpecting(
      "click HintButton\nframes 2\nexpect panels.hint true\n"
      "key escape\nframes 2\nexpect panels.hint false\nexpect panels.pause false\n"
      "key escape\nframes 2\nexpect panels.pause true\n");
  EXPECT_EQ(Report()["coins"].get<int>(), coins) << "closing the hint mode costs nothing";
}

TEST_F(PauseTest, HomeLeavesForTheHomePageAndRetryReplaysTheLevel) {
  ASSERT_TRUE(StartPlainLevel().empty());
  PlayExpecting(
      "click PauseButton\nframes 2\nclick HomeButton\nwait 1.5\n"
      "expect panels.home true\nexpect panels.pause false\nexpect level 4\n"
      "click PlayButton\nwait 0.5\nexpect state Gameplay\n"
      "click PauseButton\nframes 2\nclick PauseRetryButton\nwait 1.5\n"
      "expect state Gameplay\nexpect level 4\nexpect panels.pause false\n");
}

TEST_F(PauseTest, NothingToPauseOutsidePlay) {
  StartGame();
  PlayExpecting("frames 5\nkey escape\nframes 2\nexpect panels.pause false\n");
}

class TimerLook : public PlainLevelFixture {};

TEST_F(TimerLook, TheLastTenSecondsShowRedOnTheTimer) {
  timer = 13;
  ASSERT_TRUE(StartPlainLevel().empty());
  PlayExpecting(
      "tap 620 300\nwait 2.2\nexpect timer.seconds 11\nexpect timer.warning false\n"
      "wait 1\nexpect timer.seconds 10\nexpect timer.warning true\n");
  ASSERT_TRUE(UIController::instance);
  glm::vec3 red = glm::vec3(UIController::instance->timerWarningColor);
  // What is seen is the cells' colour; the label itself stays see-through.
  auto* cells = UIController::instance->timerText->gameObject()->GetComponent<TabularText>();
  ASSERT_NE(cells, nullptr);
  bool anyCell = false;
  for (Transform* child : UIController::instance->timerText->transform().children()) {
    auto* label = child->gameObject()->GetComponent<Label>();
    if (!label || !child->gameObject()->activeSelf()) continue;
    anyCell = true;
    EXPECT_EQ(glm::vec3(label->color), red);
  }
  EXPECT_TRUE(anyCell);
  EXPECT_EQ(UIController::instance->timerText->color.a, 0.0f);
}

TEST_F(TimerLook, DigitsKeepTheirPlacesAsTheTimeChanges) {
  StartGame();
  Play("frames 3\n");
  Label* text = UIController::instance->timerText.get();
  auto* cells = text->gameObject()->GetComponent<TabularText>();
  ASSERT_NE(cells, nullptr);
  // Where each character's cell is for a few times: a digit is as wide as any other.
  auto places = [&](const std::string& shown) {
    // Sets the text and lays out the cells by hand, with no frame run in between that could let
    // the game write its own time over it.
    text->text = shown;
    cells->Refresh();
    std::vector<std::pair<float, float>> out;
    for (Transform* child : text->transform().children()) {
      // Skips hidden children and those without a label, so that entry i of the result belongs to
      // character i.
      if (!child->gameObject()->activeSelf() || !child->gameObject()->GetComponent<Label>())
        continue;
      RectTransform* r = child->gameObject()->GetComponent<RectTransform>();
      out.push_back({r->anchoredPosition().x, r->rect().width});
    }
    return out;
  };
  // The pairs put a wide digit against a narrow one, 4 against 1, in the same place. All three
  // times have the colon at index 2, so each index compares a digit with a digit or the colon with
  // itself.
  const auto a = places("02:44"), b = places("02:11"), c = places("10:07");
  ASSERT_EQ(a.size(), 5u);
  ASSERT_EQ(b.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_FLOAT_EQ(a[i].first, b[i].first) << i;
    EXPECT_FLOAT_EQ(a[i].second, c[i].second) << i;
  }
}

class HintLock : public PlainLevelFixture {};

TEST_F(HintLock, ALockedHintButtonLooksLockedAndSaysWhy) {
  // No free hint left and fewer coins than a hint costs: the bulb cannot act.
  store.SetInt("COINS", 10);
  store.SetInt("FREE_HINTS", 0);
  ASSERT_TRUE(StartPlainLevel().empty());
  PlayExpecting(
      "expect hud.hintLocked true\nexpect hud.notice null\nclick HintButton\nframes 2\n"
      "expect panels.hint false\n");
  nlohmann::json r = Report();
  ASSERT_TRUE(r["hud"]["notice"].is_string()) << r["hud"].dump();
  EXPECT_NE(r["hud"]["notice"].get<std::string>().find("25 coins"), std::string::npos)
      << r["hud"]["notice"];
  ASSERT_TRUE(UIController::instance && UIController::instance->hintLock);
  EXPECT_TRUE(UIController::instance->hintLock->activeSelf()) << "the lock shows";
  // The notice goes after a while.
  Play("wait 3\n");
  EXPECT_TRUE(Report()["hud"]["notice"].is_null());
}

TEST_F(HintLock, WhileItsTutorialIsNotDoneTheBulbSaysSo) {
  // Set before the start, because StartPlainLevel writes HINT_TUTORIAL_DONE only while this is
  // true.
  hintTutorialDone = false;
  ASSERT_TRUE(StartPlainLevel().empty());
  EXPECT_TRUE(Report()["hud"]["hintLocked"].get<bool>());
  // Asks for the reason directly, so no click is needed and no notice has to be on screen.
  EXPECT_NE(UIController::instance->HintLockedReason().find("tutorial"), std::string::npos);
}

TEST_F(HintLock, AnEndedLevelTakesNoHintAndClosesAnOpenOne) {
  GameController::devKeysEnabled = true;
  // The bulb pressed in the moment of a win, before the HUD slides away: no hint mode over the
  // win sequence.
  ASSERT_TRUE(StartPlainLevel().empty());
  PlayExpecting(
      "tap 360 400\nkey c\nframes 3\nexpect state Levelwin\nclick HintButton\n"
      "frames 5\nexpect panels.hint false\n");
  // The hint mode open when the level fails: it closes, nothing paid, and play bought back
  // finds it closed.
  store.SetInt("COINS", 300);
  ASSERT_TRUE(StartPlainLevel().empty());
  PlayExpecting(
      "tap 360 400\nclick HintButton\nframes 5\nexpect panels.hint true\nkey f\n"
      "wait 1\nexpect panels.hint false\nexpect panels.fail true\nexpect freeHints 3\n"
      "expect coins 300\nclick PlayOnButton\nwait 3\nexpect state Gameplay\n"
      "expect panels.hint false\nexpect hud.hintButton true\n");
}

TEST_F(HintLock, AnOpenHintButtonShowsNoLock) {
  ASSERT_TRUE(StartPlainLevel().empty());
  PlayExpecting("expect hud.hintLocked false\n");
  EXPECT_FALSE(UIController::instance->hintLock->activeSelf());
}

}  // namespace
}  // namespace kh::testing
