// The home page in the game's own scene: which card shows which level and look (rooms that open
// a new room, the levels past the template list), its entry animation, and Play pressed more
// than once or while the page still animates.
#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "game/home/home_report.h"
#include "game/home/home_slot.h"
#include "game/home/homepage_manager.h"
#include "platform/anim/tween.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "tests/game/flow/game_fixture.h"

namespace kh {
namespace {

class HomepageTest : public testing::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // Levels 2, 5 and 8 open a new room; ten templates, then the loop list {3, 5}.
    for (int index : {1, 4, 7}) MainSceneSettings().levelPrefabs[size_t(index)].hasLevelUnlock = true;
    // Seven rooms in the first hotel put the opening of the second at level 8, the number the
    // banner checks below rely on.
    MainSceneSettings().newMapLevels = {7, 9};
  }

  // Starts level l and runs until its home page has just opened.
  void OpenHomeBefore(int l, const BackendConfig& window = {}) {
    engine.reset();
    store.SetInt(SaveSystem::LEVEL_KEY, l);
    StartGame(window);
    Seconds(1.05f);
    ASSERT_TRUE(Home().HOMEObject->activeSelf()) << "level " << l;
  }
  HomepageManager& Home() { return *HomepageManager::instance; }
  nlohmann::json Cards() { return HomeReport(scene())["cards"]; }
};

TEST_F(HomepageTest, CardsShowTheLevelsAheadWithTheirLooks) {
  struct Case {
    int level;
    std::vector<std::pair<int, std::string>> cards;  // completed first, then the column
  };
  // The flags set in SetUp are zero-based, so indices 1, 4 and 7 give newRoom at levels 2, 5 and
  // 8. In the row for level 4, the cards for 5 and 8 show newRoom while 6 and 7 stay notActive.
  const Case cases[] = {
      {2, {{1, "completed"}, {2, "newRoom"}, {3, "notActive"}, {4, "notActive"}, {5, "newRoom"}, {6, "notActive"}}},
      {4, {{3, "completed"}, {4, "active"}, {5, "newRoom"}, {6, "notActive"}, {7, "notActive"}, {8, "newRoom"}}},
      // Past the ten templates the levels repeat from the loop list and never open a room.
      {8, {{7, "completed"}, {8, "newRoom"}, {9, "notActive"}, {10, "notActive"}, {11, "notActive"}, {12, "notActive"}}},
      {12, {{11, "completed"}, {12, "active"}, {13, "notActive"}, {14, "notActive"}, {15, "notActive"}, {16, "notActive"}}},
  };
  for (const Case& c : cases) {
    OpenHomeBefore(c.level);
    nlohmann::json cards = Cards();
    ASSERT_EQ(cards.size(), c.cards.size()) << "level " << c.level;
    for (size_t i = 0; i < cards.size(); ++i) {
      EXPECT_EQ(cards[i]["level"], c.cards[i].first) << "level " << c.level << " card " << i;
      EXPECT_EQ(cards[i]["look"], c.cards[i].second) << "level " << c.level << " card " << i;
    }
  }
}

// Relative luminance of a colour in sRGB, and the contrast of two (1 to 21).
float Luminance(glm::vec3 c) {
  auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}
float Contrast(glm::vec3 a, glm::vec3 b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

TEST_F(HomepageTest, EveryLookKeepsItsCaptionReadable) {
  // The level caption stood in the locked new room's own colour and all but vanished.
  // Before level 4: 4 active, 5 a new room not yet next, 6 and 7 later ones; before level 2: 2,
  // the next level, opens a new room (the golden card).
  std::vector<std::string> looks;
  for (const int level : {4, 2}) {
    OpenHomeBefore(level);
    Seconds(3.0f);
    for (const Handle<homeSlot>& card : Home().homeSlots) {
      if (!card || !card->gameObject()->activeInHierarchy()) continue;
      Image* background = nullptr;
      if (card->state() == homeSlot::kNewRoom) background = card->newRoomBg.get();
      else if (card->state() == homeSlot::kActive) background = card->active->gameObject()->GetComponent<Image>();
      else background = card->notActive->gameObject()->GetComponent<Image>();
      ASSERT_TRUE(background && background->sprite && background->sprite->texture);
      const Sprite& art = *background->sprite;
      // The middle of the card, where the caption stands over it.
      const glm::u8vec4 texel = art.texture->GetPixel(int(art.rect.x + art.rect.z * 0.5f), int(art.rect.y + art.rect.w * 0.5f));
      const glm::vec3 under = glm::vec3(texel) / 255.0f * glm::vec3(background->color);
      const float contrast = Contrast(glm::vec3(card->levelCaption->color), under);
      EXPECT_GE(contrast, 3.0f) << "level " << level << ", card of level " << card->level() << " (" << card->LookName() << ")";
      looks.push_back(card->LookName() + (art.name.empty() ? "" : ":" + art.name));
    }
  }
  EXPECT_GE(std::set<std::string>(looks.begin(), looks.end()).size(), 4u) << "active, later, and both new rooms' cards";
}

TEST_F(HomepageTest, OnlyTheNextNewRoomGetsTheCurrentBackground) {
  OpenHomeBefore(2);
  homeSlot& next = *Home().homeSlots[0];
  // The column starts at the level about to be played, so index 3 is 2 + 3 = 5. It has the
  // new-room look as well, but it is not the next level and keeps the locked background.
  homeSlot& later = *Home().homeSlots[3];  // level 5
  EXPECT_EQ(next.newRoomBg->sprite, next.current);
  EXPECT_EQ(later.newRoomBg->sprite, later.locked);
  EXPECT_TRUE(later.hardLevel);
}

TEST_F(HomepageTest, LockLevelPastTheTemplateListIsFalse) {
  OpenHomeBefore(2);
  // The argument is a zero-based index: 1 is level 2, and 10 is the first index past the ten
  // templates. Indices outside the list, negative ones included, must answer false rather than
  // read beyond it.
  EXPECT_TRUE(Game().IsLockLevel(1));
  EXPECT_FALSE(Game().IsLockLevel(10));
  EXPECT_FALSE(Game().IsLockLevel(1000));
  EXPECT_FALSE(Game().IsLockLevel(-1));
}

TEST_F(HomepageTest, CardsPastTheListNameTheRoomThatWillBePlayed) {
  OpenHomeBefore(12);
  nlohmann::json cards = Cards();
  const std::string placed = Game().levelPrefabs[size_t(Game().prefabIndex)].prefab.name;
  EXPECT_EQ(cards[1]["title"], placed) << "the next card names the room behind the page";
  const std::string promised = cards[2]["title"];  // level 13
  // The loop list {3, 5} holds zero-based indices, which are the templates named Level4 and
  // Level6. Either may be picked, so the test accepts both here and pins the choice down after the
  // restart.
  EXPECT_TRUE(promised == "Level4" || promised == "Level6") << promised;

  // A full restart at level 13 must place the very room the card promised, so the pick has to come
  // out the same in a new run.
  OpenHomeBefore(13);
  EXPECT_EQ(Game().levelPrefabs[size_t(Game().prefabIndex)].prefab.name, promised);
  EXPECT_EQ(Cards()[1]["title"], promised);
  EXPECT_EQ(Cards()[0]["title"], placed) << "the completed card names the room it was played in";
}

TEST_F(HomepageTest, NoCardCountsPastTheLargestLevelNumber) {
  OpenHomeBefore(std::numeric_limits<int>::max());
  nlohmann::json cards = Cards();
  // Only the completed card and the card of the largest level remain; a further card would need a
  // number that int cannot hold.
  ASSERT_EQ(cards.size(), 2u) << cards.dump();
  EXPECT_EQ(cards[1]["level"], std::numeric_limits<int>::max());
}

TEST_F(HomepageTest, EntryAnimationSlidesTheColumnAndSwapsTheLooks) {
  OpenHomeBefore(4);
  HomepageManager& home = Home();
  const glm::vec2 origin{0.0f, 0.0f};
  // The column begins kEntryShift away from its resting place. During the slide the scroll view is
  // unrestricted, since elastic movement would pull displaced content back towards its bounds.
  EXPECT_FLOAT_EQ(home.homeContent->anchoredPosition().y, origin.y + HomepageManager::kEntryShift);
  EXPECT_EQ(home.homeScrollView->movementType, ScrollRect::MovementType::Unrestricted);
  EXPECT_FALSE(home.viewPortMask->enabled());
  EXPECT_TRUE(home.lastOne->gameObject()->activeSelf());
  EXPECT_FALSE(home.confetti->activeSelf());
  EXPECT_EQ(HomeReport(scene())["banner"], "Level 8 - New Hotel");

  Seconds(1.55f);  // the tweens start (after their half second of delay)
  EXPECT_TRUE(home.viewPortMask->enabled());
  homeSlot& next = *home.homeSlots[0];
  EXPECT_FLOAT_EQ(next.notActive->alpha, 1.0f) << "the next card starts in the later look";

  // 1.55 + 1.2 = 2.75 s. By now the next card has swapped notActive for active, and the last card
  // has swapped active for Done and shrunk to 0.8.
  Seconds(1.2f);  // 2.75 s after opening: all done
  EXPECT_FLOAT_EQ(home.homeContent->anchoredPosition().y, origin.y);
  EXPECT_FLOAT_EQ(next.active->alpha, 1.0f);
  EXPECT_FLOAT_EQ(next.notActive->alpha, 0.0f);
  EXPECT_FLOAT_EQ(next.active->gameObject()->transform().localScale.x, 1.0f);
  EXPECT_FLOAT_EQ(home.lastOne->Done->alpha, 1.0f);
  EXPECT_FLOAT_EQ(home.lastOne->active->alpha, 0.0f);
  EXPECT_FLOAT_EQ(home.lastOne->gameObject()->transform().localScale.x, 0.8f);
  EXPECT_TRUE(home.confetti->activeSelf());
  EXPECT_EQ(home.homeScrollView->movementType, ScrollRect::MovementType::Elastic);
  EXPECT_FALSE(home.entryAnimating());
}

TEST_F(HomepageTest, OpenedFromTheFirstLevelItShowsNoLevelDoneBeforeIt) {
  // Home from the first level's pause panel: no level was completed before it, so there is no
  // card of one (it read "level 0", completed) and nothing is celebrated.
  StartLevel(1);
  ASSERT_EQ(State(), GameState::Gameplay);
  Game().On_HomeButtonClicked();
  Seconds(1.1f);
  HomepageManager& home = Home();
  ASSERT_TRUE(home.HOMEObject->activeSelf());
  EXPECT_FALSE(home.lastOne->gameObject()->activeSelf());
  for (const auto& card : Cards()) EXPECT_GE(card["level"].get<int>(), 1) << card.dump();
  Seconds(3.0f);
  EXPECT_FALSE(home.entryAnimating());
  EXPECT_FALSE(home.lastOne->gameObject()->activeSelf());
  EXPECT_FALSE(home.confetti->activeSelf());
  EXPECT_FLOAT_EQ(home.homeContent->anchoredPosition().y, 0.0f) << "the column slid back into place";
  EXPECT_EQ(home.homeScrollView->movementType, ScrollRect::MovementType::Elastic);
}

// Screen pixels of a rectangle, origin at the bottom-left: left, bottom, right, top.
glm::vec4 OnScreen(const Transform* t) {
  glm::vec3 c[4];
  t->gameObject()->GetComponent<RectTransform>()->GetWorldCorners(c);
  return {c[0].x, c[0].y, c[2].x, c[2].y};
}

TEST_F(HomepageTest, CardsAboveTheColumnPassUnderTheHeaderWhileTheMaskIsOff) {
  struct Size {
    int width, height;
  };
  for (const Size size : {Size{720, 1280}, Size{1080, 2400}, Size{1280, 720}}) {
    BackendConfig window;
    window.width = size.width;
    window.height = size.height;
    OpenHomeBefore(4, window);
    const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
    HomepageManager& home = Home();
    ASSERT_FALSE(home.viewPortMask->enabled()) << name << ": the column starts unmasked";
    Transform* frame = home.HOMEObject->transform().Find("Frame");
    ASSERT_NE(frame, nullptr);
    Transform* view = frame->Find("ScrollView");
    Transform* wash = frame->Find("Wash");
    Transform* sky = frame->Find("Sky");
    ASSERT_TRUE(view && wash && sky) << name;
    // The header is drawn after the column, so whatever of the column lies under it is hidden.
    EXPECT_GT(wash->GetSiblingIndex(), view->GetSiblingIndex()) << name;
    EXPECT_GT(sky->GetSiblingIndex(), view->GetSiblingIndex()) << name;
    // The column's top card starts above the view, where the header is.
    const glm::vec4 viewport = OnScreen(view->Find("Viewport"));
    float highest = 0.0f;
    for (const Handle<homeSlot>& card : home.homeSlots)
      if (card && card->gameObject()->activeInHierarchy())
        highest = std::max(highest, OnScreen(&card->transform()).w);
    EXPECT_GT(highest, viewport.w + 10.0f) << name << ": no card above the view";
    // Between them the wash and the sky reach from the view's top to the screen's top, across.
    const glm::vec4 w = OnScreen(wash), k = OnScreen(sky);
    EXPECT_NEAR(w.y, viewport.w, 0.5f) << name;
    EXPECT_LE(w.x, 0.0f) << name;
    EXPECT_GE(w.z, float(size.width)) << name;
    EXPECT_NEAR(k.y, w.w, 0.5f) << name << ": the sky starts where the wash ends";
    EXPECT_LE(k.x, 0.0f) << name;
    EXPECT_GE(k.z, float(size.width)) << name;
    EXPECT_GE(std::max(w.w, k.w), float(size.height)) << name;
  }
}

TEST_F(HomepageTest, ANewRoomCardGrowsIntoPlace) {
  OpenHomeBefore(2);
  homeSlot& next = *Home().homeSlots[0];
  // The card opens at the 0.9 scale that setLevelAndState gives a new room, and the entry
  // animation takes it to 1.
  EXPECT_FLOAT_EQ(next.newRoom->gameObject()->transform().localScale.x, 0.9f);
  Seconds(2.6f);
  EXPECT_FLOAT_EQ(next.newRoom->gameObject()->transform().localScale.x, 1.0f);
  EXPECT_FLOAT_EQ(next.newRoom->alpha, 1.0f);
}

TEST_F(HomepageTest, UnlockedBannerHidesTheLockOfTheNextHotel) {
  OpenHomeBefore(8);
  EXPECT_EQ(HomeReport(scene())["banner"], "NEW HOTEL UNLOCKED!");
  EXPECT_TRUE(Home().unlocksThings[HomepageManager::kUnlockedBanner]->activeSelf());
  EXPECT_FALSE(Home().unlocksThings[HomepageManager::kTeaserBanner]->activeSelf());
  EXPECT_FALSE(Home().lockObject->activeSelf());
  // Level 9 lies past the last hotel opening, so there is no banner, and the parent object of the
  // banners is switched off.
  OpenHomeBefore(9);
  EXPECT_TRUE(HomeReport(scene())["banner"].is_null());
  EXPECT_FALSE(Home().unlocksThings[0]->transform().parent()->gameObject()->activeSelf());
}

TEST_F(HomepageTest, PlayPressedTwiceDuringTheEntryAnimationStartsTheLevelOnce) {
  OpenHomeBefore(4);
  std::vector<GameState> seen;
  // The listener holds a reference to the local vector, so it must be removed before the test
  // returns.
  ListenerId id = MainController::GameStateChanged.Add([&](GameState n, GameState) { seen.push_back(n); });
  Seconds(0.2f);
  ASSERT_TRUE(Home().entryAnimating());
  Home().On_PlayButtonPress();
  // One frame separates the presses, so the second arrives after the first has been handled, while
  // the page is still open.
  Frame();
  Home().On_PlayButtonPress();
  EXPECT_EQ(State(), GameState::Gameplay);
  Seconds(0.1f);
  EXPECT_TRUE(Home().HOMEObject->activeSelf()) << "the page closes a quarter second after Play";
  // About 0.3 s after the first press, which is past the quarter second the page stays open.
  Seconds(0.2f);
  EXPECT_FALSE(Home().HOMEObject->activeSelf());
  Home().On_PlayButtonPress();  // a late press on a page already gone
  Seconds(1.0f);
  MainController::GameStateChanged.Remove(id);
  // Three presses in all, yet the level is loaded once and play starts once.
  EXPECT_EQ(std::count(seen.begin(), seen.end(), GameState::Loaded), 1);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), GameState::Gameplay), 1);
  EXPECT_EQ(State(), GameState::Gameplay);
}

}  // namespace
}  // namespace kh
