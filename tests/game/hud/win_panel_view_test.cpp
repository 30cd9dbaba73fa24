// The level-complete sequence: the hotel progress through its maps, the percentage label, the
// steps and their timing, and the reward, which is paid once with the win whatever the player or
// the sequence does next.
#include "game/hud/win_panel_view.h"

#include <gtest/gtest.h>

#include "game/core/game_flow.h"
#include "game/effects/scale_pulse.h"
#include "game/hud/coin_animator.h"
#include "game/hud/hud_layout_controller.h"
#include "game/hud/ui_fit_scale.h"
#include "platform/fx/particle_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "tests/game/flow/game_fixture.h"

namespace kh {
namespace {

using testing::LogCapture;

TEST(WinProgress, FollowsTheLevelThroughTheHotelMaps) {
  // maps holds the number of levels in each map, index and saved are the stored map and its filled
  // share, and level is the level just won, counted from 1 across all maps.
  struct Case {
    const char* what;
    std::vector<int> maps;
    int index;
    float saved;
    int level;
    int wantIndex;
    bool wantSaveIndex;
    float wantFrom, wantTo;
    const char* wantLabel;
  };
  // Levels 1 to 5 belong to the first map and 6 to 13 to the second, so level 9 is the fourth of
  // eight and gives 4 / 8 = 0.5.
  const std::vector<int> twoMaps{5, 8};
  // Entering a new map restarts the bar from 0: level 7 in {2, 3, 4} passes 2 + 3 levels and is
  // the second of four, so it runs from 0 to 0.5. A level before the saved map would give a
  // negative share and is held at 0.
  const Case cases[] = {
      {"a level inside the first map", twoMaps, 0, 0.4f, 3, 0, false, 0.4f, 0.6f, "60%"},
      {"the first map's last level fills it", twoMaps, 0, 0.8f, 5, 0, false, 0.8f, 1.0f, "100%"},
      {"the next level starts the next map", twoMaps, 0, 1.0f, 6, 1, true, 0.0f, 0.125f, "12%"},
      {"inside the second map", twoMaps, 1, 0.375f, 9, 1, false, 0.375f, 0.5f, "50%"},
      {"the last map's last level", twoMaps, 1, 0.875f, 13, 1, false, 0.875f, 1.0f, "100%"},
      {"past the last map the bar holds full", twoMaps, 1, 1.0f, 14, 1, false, 1.0f, 1.0f, "100%"},
      {"far past the last map", twoMaps, 1, 1.0f, 400, 1, false, 1.0f, 1.0f, "100%"},
      {"a level chosen far ahead passes whole maps",
       {2, 3, 4},
       0,
       0.0f,
       7,
       2,
       true,
       0.0f,
       0.5f,
       "50%"},
      {"a damaged index reads as the last map, and is mended", twoMaps, 9, 0.5f, 9, 1, true, 0.5f,
       0.5f, "50%"},
      {"a level behind the saved map shows nothing done", twoMaps, 1, 0.0f, 2, 1, false, 0.0f, 0.0f,
       "0%"},
      {"no maps at all keeps the saved share", {}, 0, 0.3f, 4, 0, false, 0.3f, 0.3f, "30%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WinPanelView::Progress p = WinPanelView::ComputeProgress(c.maps, c.index, c.saved, c.level);
    EXPECT_EQ(p.index, c.wantIndex);
    EXPECT_EQ(p.saveIndex, c.wantSaveIndex);
    EXPECT_FLOAT_EQ(p.from, c.wantFrom);
    EXPECT_FLOAT_EQ(p.to, c.wantTo);
    // The label is made from the end of the bar's movement, not its start, so 0.125 reads "12%" by
    // the rounding checked further down.
    EXPECT_EQ(WinPanelView::Percentage(p.to), c.wantLabel);
  }
}

// Level 14 is the first of the third map, as 5 + 8 = 13. With index 0 the walk still passes two
// maps but logs nothing, so the lines count the maps before the saved index, not before the
// resulting one.
TEST(WinProgress, LogsOnceForEachMapBeforeTheCurrentOne) {
  for (int index : {0, 1, 2}) {
    LogCapture log;
    WinPanelView::ComputeProgress({5, 8, 6}, index, 0.0f, 14);
    int lines = 0;
    // The comparison adds 1 for a matching line and 0 otherwise, so other messages do not disturb
    // the count.
    for (auto& line : log.lines) lines += line.second == "inside l";
    EXPECT_EQ(lines, index) << "index " << index;
  }
}

TEST(CardFit, ScalesDownOnlyWhereTheWindowIsSmaller) {
  struct Case {
    glm::vec2 parent, design;
    float want;
  };
  const Case cases[] = {
      {{1080, 1920}, {900, 1260}, 1.0f},            // a phone: the card fits as drawn
      {{1920, 1080}, {900, 1260}, 1032.0f / 1260},  // landscape: the height decides
      {{600, 2000}, {900, 1260}, 552.0f / 900},     // narrow: the width decides
      {{3000, 3000}, {900, 1260}, 1.0f},            // never larger than drawn
      {{40, 40}, {900, 1260}, 1.0f},                // no room at all: left alone
  };
  // The margin of 24 is taken from both sides: 1080 - 48 = 1032 is left of the landscape height
  // and 600 - 48 = 552 of the narrow width. At 40 the room would be negative, and the scale stays
  // 1 instead of turning the card over.
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(UiFitScale::ScaleFor(c.parent, c.design, 24.0f), c.want)
        << c.parent.x << " x " << c.parent.y;
}

TEST(WinProgress, PercentageRoundsHalfWayToEven) {
  const std::pair<float, const char*> cases[] = {
      {0.0f, "0%"},  {0.125f, "12%"}, {0.375f, "38%"},  {0.625f, "62%"},
      {0.6f, "60%"}, {0.994f, "99%"}, {0.996f, "100%"}, {1.0f, "100%"},
  };
  for (auto& [value, label] : cases) EXPECT_EQ(WinPanelView::Percentage(value), label) << value;
}

class WinSequence : public testing::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // Sets the two maps the progress tests count with; it must be in place before a level is
    // started and won.
    MainSceneSettings().newMapLevels = {5, 8};
  }
  // The result of the search is used unchecked, so call this only after a level has been started.
  WinPanelView& Panel() { return *scene().FindObjectOfType<WinPanelView>(true); }
  Button* Next() {
    GameObject* obj = scene().Find("NextButton");
    return obj ? obj->GetComponent<Button>() : nullptr;
  }
  // -1 stands for no reward shown yet and cannot be mistaken for a balance.
  int CoinsShown() { return Panel().rewardShown().value_or(-1); }
};

TEST_F(WinSequence, StepsComeInOrderAtTheirTimes) {
  store.SetInt("COINS", 100);
  store.SetInt("PROGRESS_INDEX", 0);
  // 0.4 is two of the five levels done, which matches winning level 3 next and makes the bar run
  // from 2 / 5 to 3 / 5.
  store.SetFloat("PROGRESS", 0.4f);
  MainSceneSettings().customLevelNum = 3;  // level 3 of a 5-level map: 40 % to 60 %
  GameController::isRestarting = true;     // straight into play, past the home page
  StartLevel(1);
  ASSERT_EQ(Game().currentLevelNumber, 3);
  // Both positions are read before the win, because the slides are checked as offsets from where
  // the layout had put the panels.
  const float hudY = Panel().hud->anchoredPosition().y;
  const float clueY = Panel().cluePanel->anchoredPosition().y;
  EXPECT_EQ(Panel().stage(), "");
  Game().ShowWinPanel_Cheat();
  Frame();
  EXPECT_EQ(Panel().stage(), "pause");

  struct Step {
    float at;  // seconds after the win
    const char* stage;
  };
  // The times sit on both sides of the changes: 1.80 and 1.95 around the start of the slide, 5.15
  // and 5.30 around the start of the coins. A changed duration therefore shows up as a wrong
  // stage.
  const Step steps[] = {{1.80f, "pause"}, {1.95f, "slide"},    {2.40f, "confetti"},
                        {3.65f, "fade"},  {4.15f, "progress"}, {5.15f, "progress"},
                        {5.30f, "coins"}};
  // The single frame run after the win has already used 1/60 of a second, so the first wait is
  // shortened by it.
  float now = 1.0f / 60.0f;
  for (const Step& step : steps) {
    // Waits only for the difference to the previous step, which keeps every time measured from the
    // win: from 1.80 to 1.95 that is 0.15.
    Seconds(step.at - now);
    now = step.at;
    EXPECT_EQ(Panel().stage(), step.stage) << "at " << step.at << " s";
  }
  EXPECT_FLOAT_EQ(Panel().hud->anchoredPosition().y, hudY + Panel().hudSlide);
  EXPECT_FLOAT_EQ(Panel().cluePanel->anchoredPosition().y, clueY + Panel().cluePanelSlide);
  EXPECT_FLOAT_EQ(Panel().progressFrom(), 0.4f);
  EXPECT_FLOAT_EQ(Panel().progressTo(), 0.6f);
  EXPECT_FLOAT_EQ(Panel().progressShown(), 0.6f);
  EXPECT_FLOAT_EQ(store.GetFloat("PROGRESS"), 0.6f);
  EXPECT_EQ(Panel().progressText->text, "60%");
  EXPECT_EQ(CoinsShown(), 100) << "the balance before the reward until the first coin lands";
  // The pulse must not run while coins are still to come; it is checked again two seconds later,
  // when the stage is done.
  EXPECT_FALSE(Panel().nextButtonPulse->isPlaying());
  Seconds(2.0f);
  EXPECT_EQ(Panel().stage(), "done");
  EXPECT_TRUE(Panel().nextButtonPulse->isPlaying()) << "Next invites the press once all is in";
  EXPECT_EQ(CoinsShown(), 120);
  EXPECT_EQ(store.GetInt("COINS"), 120);
}

TEST_F(WinSequence, TheHudAndTheCluePanelLeaveTheScreenWhateverItsShape) {
  for (glm::vec2 window : {glm::vec2(720, 1280), glm::vec2(1280, 720), glm::vec2(1600, 720)}) {
    SCOPED_TRACE(::testing::Message() << window.x << " x " << window.y);
    // Each window shape gets a newly started level, so the panels slide from their normal places
    // and not from where the last round left them.
    StartLevel(1);
    InputEvent resize;
    resize.type = InputEvent::Type::Resize;
    resize.position = window;
    engine->Inject(resize);
    // Gives the layout a few frames to settle in the new shape before the win begins to move the
    // panels.
    Frames(3);
    Game().ShowWinPanel_Cheat();
    Seconds(WinPanelView::kStartPause + WinPanelView::kSlideSeconds + 0.1f);
    ASSERT_EQ(Panel().stage(), "confetti");
    // Laying the screen out again, as a resize would, keeps them away.
    if (HudLayoutController::instance) HudLayoutController::instance->LayOutNow();
    Frames(2);
    const RectTransform* canvas = Panel().hud->parentRect();
    ASSERT_NE(canvas, nullptr);
    glm::vec3 c[4];
    canvas->GetWorldCorners(c);
    // The array is filled again for every graphic below, so the canvas edges have to be copied out
    // first. Corner 1 is at the top and corner 0 at the bottom.
    const float top = c[1].y, bottom = c[0].y;
    int hudParts = 0, panelParts = 0;
    // Every graphic is measured, not just the root, since a child may reach beyond its parent's
    // rectangle and stay in view after the root has left.
    for (const Graphic* g : Panel().hud->gameObject()->GetComponentsInChildren<Graphic>()) {
      g->gameObject()->GetComponent<RectTransform>()->GetWorldCorners(c);
      // The lower edge must be at or above the top of the canvas, with half a unit allowed for
      // rounding. The clue panel is checked the other way round, its upper edge against the
      // bottom.
      EXPECT_GE(c[0].y, top - 0.5f) << g->gameObject()->name() << " still shows";
      ++hudParts;
    }
    for (const Graphic* g : Panel().cluePanel->gameObject()->GetComponentsInChildren<Graphic>()) {
      g->gameObject()->GetComponent<RectTransform>()->GetWorldCorners(c);
      EXPECT_LE(c[1].y, bottom + 0.5f) << g->gameObject()->name() << " still shows";
      ++panelParts;
    }
    // Without these counts an empty list of graphics would pass both loops with nothing checked.
    EXPECT_GT(hudParts, 0);
    EXPECT_GT(panelParts, 0);
  }
}

TEST_F(WinSequence, TheBarFillsSmoothlyAndTheShareIsSavedAsItStarts) {
  store.SetInt("PROGRESS_INDEX", 0);
  // The first map is stored as full, so winning level 6 must move the index to 1 and start the new
  // bar from 0 instead of from this 1.0.
  store.SetFloat("PROGRESS", 1.0f);
  MainSceneSettings().customLevelNum = 6;  // the first level of the second map
  GameController::isRestarting = true;
  StartLevel(1);
  Game().ShowWinPanel_Cheat();
  const float barStart = WinPanelView::kStartPause + WinPanelView::kSlideSeconds +
                         WinPanelView::kConfettiPause + WinPanelView::kFadeSeconds +
                         WinPanelView::kAfterFade;
  Seconds(barStart + 0.05f);
  EXPECT_EQ(Panel().stage(), "progress");
  EXPECT_EQ(store.GetInt("PROGRESS_INDEX"), 1);
  EXPECT_FLOAT_EQ(store.GetFloat("PROGRESS"), 0.125f) << "saved before the bar has moved";
  // Below any possible share, so the first sample passes the comparison; after that the bar may
  // stand still but not go back.
  float last = -1.0f;
  // Forty frames are about two thirds of a second, enough for the fill to end, and the limit
  // inside the loop catches a bar that overshoots on the way.
  for (int i = 0; i < 40; ++i) {
    const float shown = Panel().progressShown();
    EXPECT_GE(shown, last);
    EXPECT_LE(shown, 0.125f);
    last = shown;
    Frame();
  }
  EXPECT_FLOAT_EQ(Panel().progressShown(), 0.125f);
  EXPECT_EQ(Panel().progressText->text, "12%");
}

TEST_F(WinSequence, TheRewardIsPaidOnceWithTheWinAndFlushed) {
  store.SetInt("COINS", 100);
  int flushedCoins = -1;
  // Notes the balance as it stands in the store when a flush completes. The starting -1 would
  // remain if none took place.
  store.onFlushed = [&] { flushedCoins = store.GetInt("COINS", -1); };
  StartLevel(1);
  Game().ShowWinPanel_Cheat();
  // No frame has run since the win, so the payment has to happen within that call.
  EXPECT_EQ(store.GetInt("COINS"), 120);
  EXPECT_EQ(flushedCoins, 120) << "on disk with the win, before any coin flies";

  // A second announcement of the win (the panel shown twice) pays and plays nothing more.
  MainController::GameStateChanged.Raise(GameState::Levelwin, GameState::Levelwin);
  Seconds(9.0f);
  EXPECT_EQ(store.GetInt("COINS"), 120);
  // One flight's worth of coins has landed after nine seconds; a second flight would raise the
  // count.
  EXPECT_EQ(scene().FindObjectOfType<CoinAnimator>(true)->coinsLanded(), CoinAnimator::kCoinCount);
  // The callback refers to a local variable, so it must be removed before the test body ends,
  // because the store belongs to the fixture and outlives it.
  store.onFlushed = nullptr;
}

TEST_F(WinSequence, NextDuringTheFlightKeepsTheRewardOnce) {
  store.SetInt("COINS", 100);
  StartLevel(1);
  Game().ShowWinPanel_Cheat();
  Seconds(WinPanelView::kCoinsStart + 0.3f);
  ASSERT_EQ(Panel().stage(), "coins");
  ASSERT_NE(Next(), nullptr);
  Next()->Click();
  // Were the second click handled too, the stored level could end at 3 instead of 2.
  Next()->Click();  // a double tap
  Seconds(1.5f);
  EXPECT_EQ(store.GetInt("LEVEL_NUM"), 2);
  EXPECT_EQ(store.GetInt("COINS"), 120);
  EXPECT_FALSE(store.HasKey("WIN_REWARD_LEVEL")) << "the next level's win is paid again";
}

TEST_F(WinSequence, AGameClosedOnTheWinCardGoesOnWithTheNextLevelPaidOnce) {
  // What a game closed or killed after the win and before Next leaves: the reward in, the level
  // not advanced.
  store.SetInt("COINS", 120);
  // The note names the level being started, which marks its win as already paid: the start moves
  // on to level 2 and removes the note, without adding coins.
  store.SetInt("WIN_REWARD_LEVEL", 1);
  StartLevel(1);
  EXPECT_EQ(SaveSystem::instance->currentLevel, 2) << "the win stands";
  EXPECT_EQ(store.GetInt("LEVEL_NUM"), 2);
  EXPECT_FALSE(store.HasKey("WIN_REWARD_LEVEL"));
  EXPECT_EQ(store.GetInt("COINS"), 120);
  Game().ShowWinPanel_Cheat();
  Frame();
  EXPECT_EQ(store.GetInt("COINS"), 140) << "the next level pays as usual";

  // A reward noted for another level than the stored one (a store edited by hand) moves nothing.
  store.SetInt("COINS", 100);
  // 3 does not match level 1, so the level stays. The win then still pays, 100 + 20 = 120, which
  // shows that a stray note does not block the reward.
  store.SetInt("WIN_REWARD_LEVEL", 3);
  StartLevel(1);
  EXPECT_EQ(SaveSystem::instance->currentLevel, 1);
  Game().ShowWinPanel_Cheat();
  Frame();
  EXPECT_EQ(store.GetInt("COINS"), 120);
}

TEST_F(WinSequence, TheConfettiBurstsWithItsSound) {
  MainSceneSettings().sounds["winConfetti"] = testing::MakeClip("winConfetti", 0.5f);
  StartLevel(1);
  auto* confetti = Panel().winConfetti.get();
  ASSERT_NE(confetti, nullptr);
  Game().ShowWinPanel_Cheat();
  Seconds(WinPanelView::kStartPause + WinPanelView::kSlideSeconds - 0.05f);
  EXPECT_FALSE(confetti->gameObject()->activeInHierarchy());
  // Drops the sounds of the win and the slide, so a match below must come from the next 0.15
  // seconds, in which the slide ends and the burst begins.
  audio.Clear();
  Seconds(0.15f);
  EXPECT_TRUE(confetti->gameObject()->activeInHierarchy());
  EXPECT_GT(confetti->particleCount(), 0);
  bool played = false;
  for (auto& p : audio.played) played = played || p.clip == "winConfetti";
  EXPECT_TRUE(played);
}

}  // namespace
}  // namespace kh
