// A room card's looks: which of its groups shows for each state, the new-room background, the
// number on every label, and the "completed" overlay added over whatever look it had.
#include "game/home/home_slot.h"
#include "game/home/homepage_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "tests/game/flow/game_fixture.h"

namespace kh {
namespace {

// These tests take one card from the started game's home page rather than building one by hand,
// change it through setLevelAndState, SetForLevelComplete and SetRoom, and read back group alphas,
// sprites and texts. Card() starts the game, so it has to run before anything touches the page.
// Alphas() packs the four groups in a fixed order so that one comparison covers the whole look.
class HomeSlotTest : public testing::GameFixture {
 protected:
  // Takes the second card unless told otherwise; at() throws when the page has no card at that
  // index.
  homeSlot& Card(size_t i = 1) {
    StartGame();
    return *HomepageManager::instance->homeSlots.at(i);
  }
  static std::vector<float> Alphas(const homeSlot& c) {
    return {c.active->alpha, c.notActive->alpha, c.newRoom->alpha, c.Done->alpha};
  }
};

TEST_F(HomeSlotTest, EachStateShowsExactlyItsLookAndEveryStateSetsTheBackground) {
  struct Case {
    int state;
    bool isActiveLevel;
    std::vector<float> alphas;  // active, notActive, newRoom, Done
    bool hardLevel;
    const char* look;
  };
  const Case cases[] = {
      {0, false, {1, 0, 0, 0}, false, "active"},
      {0, true, {1, 0, 0, 0}, false, "active"},
      {1, false, {0, 1, 0, 0}, false, "notActive"},
      {2, true, {0, 0, 1, 0}, true, "newRoom"},
      {2, false, {0, 0, 1, 0}, true, "newRoom"},
      {7, false, {0, 0, 0, 0}, false, "none"},
  };
  // One card serves all the rows, so each row also checks that the look of the row before it was
  // cleared.
  homeSlot& card = Card();
  for (const Case& c : cases) {
    // Cleared by hand so that the true left by the state 2 rows cannot reach the state 7 row.
    card.hardLevel = false;
    card.setLevelAndState(12, c.state, c.isActiveLevel);
    EXPECT_EQ(Alphas(card), c.alphas) << "state " << c.state;
    EXPECT_EQ(card.hardLevel, c.hardLevel) << "state " << c.state;
    EXPECT_EQ(card.LookName(), c.look);
    // The background follows isActiveLevel and not the state: the two state 2 rows differ only in
    // that flag and expect different sprites.
    EXPECT_EQ(card.newRoomBg->sprite, c.isActiveLevel ? card.current : card.locked)
        << "state " << c.state;
    for (const Handle<Label>& label : card.lvlText) EXPECT_EQ(label->text, "12");
    EXPECT_EQ(card.levelCaption->text, "LEVEL 12");
    if (c.state == 2) {
      EXPECT_FLOAT_EQ(card.newRoom->gameObject()->transform().localScale.x, 0.9f);
    }
  }
}

TEST_F(HomeSlotTest, CompletedAddsItsOverlayOverTheLookItHad) {
  homeSlot& card = Card();
  card.setLevelAndState(4, homeSlot::kNotActive, false);
  card.SetForLevelComplete(3);
  // The notActive group stays at 1 underneath while Done joins it at 1.
  EXPECT_EQ(Alphas(card), (std::vector<float>{0, 1, 0, 1}));
  EXPECT_EQ(card.lvlText[0]->text, "3");
  EXPECT_EQ(card.LookName(), "completed");
  // Opening the card again for a level clears the overlay.
  card.setLevelAndState(5, homeSlot::kActive, false);
  EXPECT_EQ(card.Done->alpha, 0.0f);
  EXPECT_EQ(card.LookName(), "active");
}

TEST_F(HomeSlotTest, ACardWithoutLabelsStillTakesItsLook) {
  homeSlot& card = Card();
  // With no labels and a null caption, setLevelAndState has nothing to write to, yet must still
  // store the level and switch the groups.
  card.lvlText.clear();
  card.levelCaption = nullptr;
  card.setLevelAndState(9, homeSlot::kNewRoom, false);
  EXPECT_EQ(card.level(), 9);
  EXPECT_EQ(card.newRoom->alpha, 1.0f);
}

TEST_F(HomeSlotTest, ARoomNotYetReachedShowsADarkenedPicture) {
  homeSlot& card = Card();
  card.SetRoom("Spa", nullptr, true);
  const glm::vec4 lit = card.picture[0]->color;
  card.SetRoom("Spa", nullptr, false);
  const glm::vec4 dark = card.picture[0]->color;
  EXPECT_EQ(card.titleText[0]->text, "Spa");
  EXPECT_LT(dark.r + dark.g + dark.b, 0.5f * (lit.r + lit.g + lit.b));
  // The picture darkens through its colour alone; it stays opaque.
  EXPECT_EQ(dark.a, 1.0f);
}

}  // namespace
}  // namespace kh
