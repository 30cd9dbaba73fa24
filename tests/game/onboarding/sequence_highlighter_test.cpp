// The sequence highlighter: the first clue of its list still in the room glows, each collection
// moves the glow on, and a won level deletes its store key.
#include "game/onboarding/sequence_highlighter.h"
#include "platform/store/key_value_store.h"
#include "tests/game/clues/play_fixture.h"

namespace kh::testing {
namespace {

class SequenceHighlighterTest : public PlayFixture {
 protected:
  void SetUp() override {
    BuildScene();
    BuildLevel(6, 6);
    for (ClueElement* c : clues) {
      GameObject* glow = scene().CreateObject("Glow", &c->transform());
      glow->SetActive(false);
      c->glowEffect = glow;
    }
  }
  SequenceHighlighter* Add(std::vector<int> order) {
    auto* h = scene().CreateObject("Highlighter")->AddComponent<SequenceHighlighter>();
    for (int i : order) h->clueElements.push_back(clues[size_t(i)]);
    return h;
  }
  // Which clues glow now; every glow is put out again for the next look.
  std::vector<int> Glowing() {
    std::vector<int> out;
    for (size_t i = 0; i < clues.size(); ++i)
      if (clues[i]->glowEffect->activeSelf()) {
        out.push_back(int(i));
        clues[i]->glowEffect->SetActive(false);
      }
    return out;
  }
};

TEST_F(SequenceHighlighterTest, TheGlowWalksTheListPastCollectedAndHiddenClues) {
  clues[2]->gameObject()->SetActive(false);  // hidden before the level starts
  Add({2, 0, 4});
  StartPlay();
  EXPECT_EQ(Glowing(), std::vector<int>{0}) << "the hidden first entry is skipped";
  // A clue outside the list still starts a walk: the first present one glows again.
  clues[1]->ClueDetected();
  EXPECT_EQ(Glowing(), std::vector<int>{0});
  clues[0]->ClueDetected();
  EXPECT_EQ(Glowing(), std::vector<int>{4});
  clues[4]->ClueDetected();
  EXPECT_TRUE(Glowing().empty()) << "nothing left of the list";
}

TEST_F(SequenceHighlighterTest, AnEmptyListHighlightsNothing) {
  SequenceHighlighter* h = Add({});
  StartPlay();
  EXPECT_EQ(h->HighlightFirstFound(), nullptr);
  clues[0]->ClueDetected();
  EXPECT_TRUE(Glowing().empty());
}

TEST_F(SequenceHighlighterTest, AWonLevelDeletesTheIndexKey) {
  Add({0});
  StartPlay();
  PlayerPrefs::SetInt("INDEX_KEY", 4);
  MainController::instance->SetGameState(GameState::Levelfail);
  EXPECT_TRUE(PlayerPrefs::HasKey("INDEX_KEY")) << "only a win deletes it";
  MainController::instance->SetGameState(GameState::Levelwin);
  EXPECT_FALSE(PlayerPrefs::HasKey("INDEX_KEY"));
}

}  // namespace
}  // namespace kh::testing
