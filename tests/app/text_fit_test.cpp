// Text at every size the player can choose stays inside its box: the HUD, the clue rows, the
// first level's tutorial panel, the pause, settings, win and fail panels and the home page are laid
// out at the normal and the large text size, and every label showing is measured against its
// rectangle at the size it is drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/catalogue.h"
#include "game/clues/level_factory.h"
#include "game/flow/game_controller.h"
#include "platform/ui/font.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "tests/app/app_fixture.h"

namespace kh::testing {
namespace {

class TextFit : public AppFixture {
 protected:
  void StartShipped(int level, bool large) {
    auto levels = LoadAllLevels(DefaultContentDir());
    ASSERT_TRUE(levels) << levels.error();
    MainSceneSettings().levelPrefabs = LevelFactory::MakeLevelPrefabs(*levels);
    MainSceneSettings().levelLoopIndices = levels->catalogue.levelLoopIndices;
    MainSceneSettings().newMapLevels = levels->catalogue.newMapLevels;
    store.SetInt("LEVEL_NUM", level);
    // Not a level won before: a game closed on a win card goes on with the level after it.
    store.DeleteKey("WIN_REWARD_LEVEL");
    store.SetInt("LARGE_TEXT", large ? 1 : 0);
    store.SetInt("COINS", 500);  // enough for each offer the panels make
    GameController::devKeysEnabled = true;
    StartGame();
  }

  // Every label showing whose text does not fit its rectangle at the size it is drawn.
  std::vector<std::string> Overflowing(const std::string& where) {
    std::vector<std::string> out;
    for (Label* l : engine->scene().FindObjectsOfType<Label>()) {
      if (!l->gameObject()->activeInHierarchy() || l->text.empty() || l->EffectiveAlpha() <= 0.01f) continue;
      RectTransform* rt = l->rectTransform();
      std::shared_ptr<Font> font = l->resolvedFont();
      if (!rt || !font) continue;
      const glm::vec2 box = rt->rect().size();
      TextStyle st = l->MakeStyle();
      st.fontSize = l->resolvedFontSize();
      const glm::vec2 need = font->Measure(l->text, l->wrap ? box.x : 0.0f, st);
      // A canvas unit of slack: measured and drawn sizes round differently.
      if (need.x > box.x + 1.0f || need.y > box.y + 1.0f) {
        std::string path;
        for (Transform* t = &l->transform(); t; t = t->parent()) path = t->gameObject()->name() + "/" + path;
        out.push_back(where + ": " + path + " \"" + l->text.substr(0, 40) + "\" needs " +
                      std::to_string(int(need.x)) + "x" + std::to_string(int(need.y)) + " in " +
                      std::to_string(int(box.x)) + "x" + std::to_string(int(box.y)));
      }
    }
    return out;
  }

  void Expect(const std::vector<std::string>& failures) {
    EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures);
  }
};

TEST_F(TextFit, EveryLabelFitsAtEveryTextSize) {
  for (bool large : {false, true}) {
    SCOPED_TRACE(large ? "large text" : "normal text");
    std::vector<std::string> problems;
    auto add = [&](const std::vector<std::string>& p) { problems.insert(problems.end(), p.begin(), p.end()); };

    // Level 1: the tutorial's panel, then the HUD and the rows in play, pause and settings.
    StartShipped(1, large);
    EXPECT_FLOAT_EQ(Label::textScale, large ? SaveSystem::kLargeTextScale : 1.0f);
    Expect(Play("wait 1.5\n"));
    add(Overflowing("tutorial"));
    Expect(Play("click ContinueButton\nwait 3\n"));
    add(Overflowing("rows"));
    Expect(Play("key escape\nframes 2\n"));
    add(Overflowing("pause"));
    Expect(Play("click SettingsButton\nwait 0.5\n"));
    add(Overflowing("settings"));
    Expect(Play("key escape\nwait 0.5\nkey escape\nframes 2\nkey f\nwait 1\n"));
    add(Overflowing("fail"));
    Expect(Play("click PlayOnButton\nwait 3.5\nexpect state Gameplay\nexpect panels.fail false\n"));
    // Out of lives: the offer's other words.
    for (int i = 0; i < GameController::kStartLives; ++i) GameController::instance->WrongTap();
    Expect(Play("wait 1\nexpect fail.reason lives\n"));
    add(Overflowing("out of lives"));
    Expect(Play("click RetryButton\nwait 2\nkey c\nwait 7\n"));
    add(Overflowing("win"));

    // Level 4 opens on the home page.
    StartShipped(4, large);
    Expect(Play("wait 3.5\n"));
    add(Overflowing("home"));
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
  }
}

}  // namespace
}  // namespace kh::testing
