// The bot wins by playing: it reads the rows, pans and zooms until the named object is in the
// open room, taps it, and presses Play and Next, all through input events.
#include "app/autoplay_bot.h"
#include "game/clues/clue_manager.h"
#include "game/core/main_controller.h"
#include "tests/app/app_fixture.h"

namespace kh {
namespace {

class AutoplayBotTest : public testing::AppFixture {
 protected:
  // Runs the bot until it is done or `seconds` of play passed.
  AutoplayBot& RunBot(int levels, float seconds) {
    AutoplayBot::Settings settings;
    settings.levelsToWin = levels;
    settings.onMoment = [this](const std::string& m) { moments.push_back(m); };
    bot = std::make_unique<AutoplayBot>(settings);
    for (int i = 0; i < int(seconds * 60.0f) && !bot->done(); ++i) {
      bot->BeforeFrame(*engine);
      engine->RunFrame();
    }
    return *bot;
  }
  std::unique_ptr<AutoplayBot> bot;
  std::vector<std::string> moments;
};

TEST_F(AutoplayBotTest, WinsALevelWhoseCluesAreOutOfViewAndUnderThePanel) {
  // Room 1 as usual, plus clues far off in the corners of the room: the start view shows none
  // of them, and one lies where the clue panel covers the screen.
  Prefab room = testing::TestRoom("Room1", 120, 6, 4);
  auto build = room.build;
  room.build = [build](GameObject& root) {
    for (glm::vec3 spot : {glm::vec3(9, 0.25f, 9), glm::vec3(-9, 0.25f, -9), glm::vec3(0, 0.25f, -4.5f)}) {
      GameObject* g = root.scene().CreateObject("Far" + std::to_string(int(spot.x)) + std::to_string(int(spot.z)),
                                                &root.transform());
      g->transform().localPosition = spot;
      g->AddComponent<BoxCollider>()->size = {0.6f, 0.5f, 0.6f};
      g->AddComponent<ClueElement>()->clueDescription = "far away";
    }
    build(root);
  };
  MainSceneSettings().levelPrefabs = {{room, false}};
  StartGame();
  AutoplayBot& b = RunBot(1, 110.0f);
  EXPECT_TRUE(b.done());
  EXPECT_EQ(b.levelsWon(), 1);
  EXPECT_EQ(MainController::CurrentState(), GameState::Levelwin);
  ASSERT_NE(ClueManager::Instance, nullptr);
  EXPECT_EQ(ClueManager::Instance->cluesCounter(), 9);
  // Every clue was found by a tap: none by a hint, and the wrong taps stayed few.
  nlohmann::json report = Report();
  for (const auto& clue : report["clues"]) EXPECT_TRUE(clue["found"].get<bool>()) << clue["name"];
  EXPECT_LE(report.value("wrongTaps", 0), 6);
  EXPECT_NE(std::find(moments.begin(), moments.end(), "level-1-won"), moments.end());
}

TEST_F(AutoplayBotTest, PressesPlayAndNextAcrossLevels) {
  StartGame();
  AutoplayBot& b = RunBot(2, 200.0f);
  EXPECT_TRUE(b.done());
  EXPECT_EQ(b.levelsWon(), 2);
  nlohmann::json report = Report();
  EXPECT_EQ(report["level"], 2);
  EXPECT_EQ(report["state"], "Levelwin");
  EXPECT_EQ(store.GetInt("LEVEL_NUM", 0), 2);
}

}  // namespace
}  // namespace kh
