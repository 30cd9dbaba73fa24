// Clue list rows: height fitted to the text, the hint tap and its price, the hint look and its
// alternation, and the found state (including rows that are hidden or share a clue's name).
#include "game/goals/clue_list_item.h"

#include <gtest/gtest.h>

#include "game/clues/level.h"
#include "game/hint/hint_booster.h"
#include "goals_test_support.h"
#include "platform/core/log.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/widgets.h"

namespace kh::testing {
namespace {

// Rows from MakeRow all go into one list, so a row's sibling index is its order of creation until
// something moves it.
class ClueRowTest : public GoalsWorld {
 protected:
  void SetUp() override {
    GoalsWorld::SetUp();
    list = scene.CreateObject("Rows", &canvasRoot->transform())->AddComponent<RectTransform>();
    list->SetSizeDelta({1000.0f, 1200.0f});
  }

  ClueListItem* MakeRow(ClueElement* clue) {
    GameObject* obj = scene.Instantiate(ClueRowTemplate(), &list->transform());
    obj->SetName(clue->gameObject()->name());
    auto* row = obj->GetComponent<ClueListItem>();
    row->SetClueDescription(clue->clueDescription);
    row->connectedClueItem = clue;
    return row;
  }

  HintBooster* OpenBooster() {
    auto* booster = scene.CreateObject("HintBooster")->AddComponent<HintBooster>();
    booster->isHintActive = true;
    // A focus needs a level to run; without one it would give the payment straight back.
    booster->levelData = scene.CreateObject("LevelData")->AddComponent<Level>();
    return booster;
  }

  RectTransform* list = nullptr;
};

// The row height is the text height plus 44.43, but at least 77.31: 40 gives 84.43, while 20 would
// give 64.43 and is raised. The case 32.88 sits on the limit, as 32.88 + 44.43 = 77.31.
TEST(ClueRowHeight, IsTextHeightPlusMarginsNeverBelowTheFloor) {
  struct Case {
    float text, row;
  } cases[] = {
      {0.0f, 77.31f}, {20.0f, 77.31f}, {32.88f, 77.31f}, {40.0f, 84.43f}, {120.0f, 164.43f}};
  for (const Case& c : cases)
    EXPECT_NEAR(ClueListItem::HeightForTextHeight(c.text), c.row, 1e-4f) << "text " << c.text;
}

TEST_F(ClueRowTest, ShortDescriptionGivesTheMinimumAndALongOneATallerRow) {
  ClueListItem* shortRow = MakeRow(MakeClue("Key", {0, 0, 0}, "Key"));
  // In a small type one line stays under the floor (the panel's own type is larger).
  shortRow->clueDescText->fontSize = 22.0f;
  shortRow->RefreshHeight();
  ClueListItem* longRow =
      MakeRow(MakeClue("Letter", {1, 0, 0},
                       "A folded letter sealed with red wax, tucked between the pages of the "
                       "travel guide that lies open on the writing desk by the window"));
  Frames(2);
  EXPECT_FLOAT_EQ(shortRow->preferredHeight(), ClueListItem::kMinHeight);
  const float textHeight = longRow->clueDescText->preferredHeight();
  // Text of no height gives the floor height, so the comparisons below could not hold. The short
  // row has already been checked by then.
  if (textHeight <= 0.0f) GTEST_SKIP() << "text is not measured in this build";
  EXPECT_GT(longRow->preferredHeight(), ClueListItem::kMinHeight);
  EXPECT_NEAR(longRow->preferredHeight(), ClueListItem::HeightForTextHeight(textHeight), 1e-3f);
}

// A tap is free until the tutorial is done; after that it takes a free hint, or else 25 coins. 25
// - 25 leaves 0, while 24 is one short, so that row stays unused.
TEST_F(ClueRowTest, HintTapPaysByTheRules) {
  struct Case {
    const char* what;
    bool tutorialDone;
    int freeHints, coins;
    bool taken;
    int coinsAfter, freeHintsAfter;
  } cases[] = {
      {"hint tutorial not done: free", false, 0, 100, true, 100, 0},
      {"a free hint left: uses it, coins untouched", true, 1, 100, true, 100, 0},
      {"no free hint, exactly 25 coins: spends them", true, 0, 25, true, 0, 0},
      {"no free hint, 24 coins: nothing happens", true, 0, 24, false, 24, 0},
  };
  HintBooster* booster = OpenBooster();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one store, and the loop only ever sets the tutorial flag, so without this an
    // undone case would inherit it from an earlier one.
    store.DeleteKey(SaveSystem::HINT_TUTORIAL_DONE_KEY);
    store.DeleteKey(SaveSystem::FREE_HINTS_KEY);
    if (c.tutorialDone) save->MarkHintTutorialDone();
    save->SetFreeHints(c.freeHints);
    save->SaveCoins(c.coins);
    booster->isHintActive = true;
    ClueListItem* row = MakeRow(MakeClue("Clue" + std::to_string(n++), {0, 0, 0}));
    row->ToggleButtonState(true);
    row->OnClick();
    EXPECT_EQ(row->isUsedForHint, c.taken);
    EXPECT_EQ(save->GetSavedCoins(), c.coinsAfter);
    EXPECT_EQ(save->GetFreeHintsRemaining(), c.freeHintsAfter);
    // An ignored tap leaves the hint mode open for another choice.
    if (!c.taken) {
      EXPECT_TRUE(booster->isHintActive);
    }
    Seconds(1.5f);  // the focus runs to its end before the next row is tried
  }
}

// The first half checks isUsedForHint and not the coins, because the tutorial is not yet marked
// done there and an accepted tap would be free.
TEST_F(ClueRowTest, TapIsIgnoredWhileTheHintModeIsClosedOrTheRowIsUsed) {
  HintBooster* booster = OpenBooster();
  booster->isHintActive = false;
  save->SaveCoins(100);
  ClueListItem* row = MakeRow(MakeClue("Vase", {0, 0, 0}));
  row->OnClick();
  EXPECT_FALSE(row->isUsedForHint);
  EXPECT_FALSE(row->buttonEnabled()) << "rows start as plain text";

  booster->isHintActive = true;
  row->isUsedForHint = true;
  // With the tutorial done and no free hints left, coins are the only way to pay, so a wrongly
  // accepted tap would show as 75 coins instead of 100.
  save->MarkHintTutorialDone();
  save->SetFreeHints(0);
  row->OnClick();
  EXPECT_EQ(save->GetSavedCoins(), 100) << "a used row is never paid for again";
}

TEST_F(ClueRowTest, AFoundClueIsNotSoldAsAHint) {
  OpenBooster();
  save->MarkHintTutorialDone();
  save->SetFreeHints(0);
  save->SaveCoins(100);
  ClueElement* clue = MakeClue("Umbrella", {0, 0, 0});
  ClueListItem* row = MakeRow(clue);
  // Only the clue's flag is set; MarkFound is not run on the row, so the refusal must come from
  // the connected clue.
  clue->found = true;
  row->OnClick();
  EXPECT_EQ(save->GetSavedCoins(), 100);
}

// The highlight goes on and off over the rows not yet used, starting with on. With the second row
// used, rows 0, 2 and 3 take the turns on, off, on. A hidden row still takes its turn: with row 0
// hidden the first on is spent there, so row 1 is off and row 2 is on.
TEST_F(ClueRowTest, HighlightAlternatesOverRowsNotYetUsedHiddenOnesIncluded) {
  struct Case {
    const char* what;
    int used;    // index of a row already used, or -1
    int hidden;  // index of an inactive row, or -1
    bool highlight[4];
  } cases[] = {
      {"four open rows", -1, -1, {true, false, true, false}},
      {"second row used", 1, -1, {true, false, false, true}},
      {"first row hidden: it counts but shows nothing", -1, 0, {false, false, true, false}},
  };
  HintBooster* booster = OpenBooster();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<ClueListItem*> rows;
    booster->_clueItemsList.clear();
    for (int i = 0; i < 4; ++i) {
      rows.push_back(MakeRow(MakeClue("Row" + std::to_string(n++), {0, 0, 0})));
      booster->_clueItemsList.emplace_back(rows.back());
    }
    if (c.used >= 0) rows[size_t(c.used)]->isUsedForHint = true;
    if (c.hidden >= 0) rows[size_t(c.hidden)]->gameObject()->SetActive(false);
    booster->SetAlternateBackgroundPattern();
    for (int i = 0; i < 4; ++i) {
      // activeSelf is the object's own switch, whatever its parents are, so for the hidden row
      // these checks mean that its highlight and arrow are off in themselves. A used row loses the
      // highlight but keeps its button and arrow.
      EXPECT_EQ(rows[size_t(i)]->backgroundObject->activeSelf(), c.highlight[i]) << "row " << i;
      EXPECT_TRUE(rows[size_t(i)]->buttonEnabled()) << "row " << i;
      EXPECT_EQ(rows[size_t(i)]->arrowObject->activeSelf(), i != c.hidden) << "row " << i;
    }
    for (ClueListItem* r : rows) r->gameObject()->SetActive(false);
  }
}

// The first fade must not run on after the close. The 30 frames, half a second, give a leftover
// fade time to show as a lower alpha or a box switched off.
TEST_F(ClueRowTest, ClosingTheHintLookEarlyKeepsTheCheckBoxVisible) {
  ClueListItem* row = MakeRow(MakeClue("Lamp", {0, 0, 0}));
  Frames(1);
  row->SetHintBoosterVisualState(true, true);
  Frames(6);  // 0.1 s: the check box is half faded
  row->SetHintBoosterVisualState(false, false);
  Frames(30);
  ASSERT_TRUE(row->checkboxImage);
  EXPECT_TRUE(row->checkboxImage->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(row->checkboxImage->color.a, 1.0f);
  EXPECT_FALSE(row->arrowObject->activeSelf());
  EXPECT_FALSE(row->backgroundObject->activeSelf());
}

TEST_F(ClueRowTest, MarkFoundTicksSlidesToTheBottomAndDims) {
  ClueElement* first = MakeClue("Cup", {0, 0, 0});
  ClueListItem* row = MakeRow(first);
  MakeRow(MakeClue("Plate", {0, 0, 0}));
  MakeRow(MakeClue("Fork", {0, 0, 0}));
  Frames(2);
  first->found = true;
  auto* host = scene.CreateObject("Manager")->AddComponent<HintBooster>();
  host->StartCoroutine(row->MarkFound());
  // No frame has run since StartCoroutine, so the tick, the used flag and the sprite must be set
  // before the routine first waits.
  EXPECT_TRUE(row->ticked());
  EXPECT_TRUE(row->isUsedForHint);
  EXPECT_EQ(row->checkboxImage->sprite, row->checkboxTrueSprite);
  Seconds(1.1f);
  EXPECT_EQ(row->transform().GetSiblingIndex(), 2) << "moved to the bottom of the list";
  auto* group = row->gameObject()->GetComponent<CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_NEAR(group->alpha, 0.35f, 1e-5f);
  EXPECT_FALSE(row->IsCollectedClue()) << "its text is still there";
}

// A found row goes to the bottom of a laid-out list without ever being seen over another row.
TEST_F(ClueRowTest, AFoundRowNeverOverlapsAnotherOnItsWayDown) {
  auto* column = list->gameObject()->AddComponent<VerticalLayoutGroup>();
  column->spacing = 10.0f;
  column->childControlWidth = true;
  column->childControlHeight = true;
  column->childForceExpandHeight = false;
  std::vector<ClueListItem*> rows;
  for (const char* name : {"Cup", "Plate", "Fork", "Spoon"}) rows.push_back(MakeRow(MakeClue(name, {0, 0, 0})));
  Frames(3);
  auto* host = scene.CreateObject("Manager")->AddComponent<HintBooster>();
  // The second find starts after the first has come to rest, so it must pass below a row that is
  // already found. Both end at index 3, the last of four places.
  for (ClueListItem* found : {rows[0], rows[1]}) {
    found->connectedClueItem->found = true;
    host->StartCoroutine(found->MarkFound());
    for (int frame = 0; frame < 70; ++frame) {
      Frames(1);
      std::vector<std::pair<float, float>> seen;  // bottom and top of each row that shows
      for (ClueListItem* row : rows) {
        const CanvasGroup* group = row->gameObject()->GetComponent<CanvasGroup>();
        // A row counts as seen from an alpha of 0.02 up, or when it has no CanvasGroup. This lets
        // a found row change place while it is faded out.
        if (group && group->alpha < 0.02f) continue;
        glm::vec3 c[4];
        row->gameObject()->GetComponent<RectTransform>()->GetWorldCorners(c);
        seen.push_back({c[0].y, c[1].y});
      }
      // Two rows overlap when each one's top is above the other's bottom, with half a unit of
      // tolerance. Spans 0 to 80 and 90 to 170 pass, as 80 is not above 90.5; spans 0 to 80 and 70
      // to 150 fail, as 80 is above 70.5 and 150 above 0.5.
      for (size_t i = 0; i < seen.size(); ++i)
        for (size_t j = i + 1; j < seen.size(); ++j)
          EXPECT_FALSE(seen[i].second > seen[j].first + 0.5f && seen[j].second > seen[i].first + 0.5f)
              << "frame " << frame << ": rows " << i << " and " << j << " overlap";
    }
    EXPECT_EQ(found->transform().GetSiblingIndex(), 3) << "at the bottom";
  }
}

TEST_F(ClueRowTest, AHiddenRowGetsItsFoundLookWithoutRunningRoutinesOnIt) {
  ClueElement* clue = MakeClue("Hat", {0, 0, 0});
  ClueListItem* row = MakeRow(clue);
  MakeRow(MakeClue("Coat", {0, 0, 0}));
  Frames(2);
  int refused = 0;
  // Counts log messages about routines that could not be started, which is how a routine run on
  // the inactive row would show up.
  auto previous = Log::SetSink([&](LogLevel, const std::string& text) {
    if (text.find("couldn't be started") != std::string::npos) ++refused;
  });
  clue->found = true;
  auto* host = scene.CreateObject("Manager")->AddComponent<HintBooster>();
  host->StartCoroutine(row->MarkFound());
  // The routine already runs on the host when the row is switched off, so it has to finish its
  // work on an inactive row.
  row->gameObject()->SetActive(false);  // the set was replaced meanwhile
  Seconds(1.0f);
  // Put back before the test ends, because the sink holds a reference to the local counter.
  Log::SetSink(previous);
  EXPECT_EQ(refused, 0);
  EXPECT_TRUE(row->ticked());
  EXPECT_EQ(row->transform().GetSiblingIndex(), 1);
  EXPECT_NEAR(row->gameObject()->GetComponent<CanvasGroup>()->alpha, 0.35f, 1e-5f);
}

// MarkFound goes by the connected clue's found flag. Only one of the two clues has it set, so the
// call on the other row must leave that row unticked and unused.
TEST_F(ClueRowTest, ARowSharingANameWithTheFoundClueIsNotTicked) {
  ClueElement* found = MakeClue("Book", {0, 0, 0});
  ClueElement* other = MakeClue("Book", {3, 0, 0});
  ClueListItem* rowFound = MakeRow(found);
  ClueListItem* rowOther = MakeRow(other);
  Frames(1);
  found->found = true;
  auto* host = scene.CreateObject("Manager")->AddComponent<HintBooster>();
  // What a match by name does: both rows are asked.
  host->StartCoroutine(rowFound->MarkFound());
  host->StartCoroutine(rowOther->MarkFound());
  Seconds(1.0f);
  EXPECT_TRUE(rowFound->ticked());
  EXPECT_FALSE(rowOther->ticked());
  EXPECT_FALSE(rowOther->isUsedForHint) << "the other book can still be bought as a hint";
}

// SetFoundImmediately empties the description but keeps the height measured before it, and a later
// SetClueDescription changes neither. The second text is far longer, so an unchanged height shows
// that it was ignored.
TEST_F(ClueRowTest, FoundImmediatelyClearsTheTextAndFreezesIt) {
  ClueListItem* row = MakeRow(MakeClue("Mirror", {0, 0, 0}, "Mirror"));
  Frames(2);
  const float height = row->preferredHeight();
  row->SetFoundImmediately();
  row->SetClueDescription(
      "Something else entirely, and much longer than before, over several lines");
  EXPECT_EQ(row->ClueDescription(), "");
  EXPECT_FLOAT_EQ(row->preferredHeight(), height);
  EXPECT_TRUE(row->IsCollectedClue());
  EXPECT_TRUE(row->ticked());
  EXPECT_FALSE(row->buttonEnabled());
}

}  // namespace
}  // namespace kh::testing
