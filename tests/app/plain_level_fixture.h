// The game's scene on a level no tutorial teaches (level 4 of four small rooms, the hint tutorial
// done), reached as a player reaches it: through the home page's Play, the first set's rows in.
#pragma once

#include "tests/app/app_fixture.h"

namespace kh::testing {

class PlainLevelFixture : public AppFixture {
 protected:
  // Returns the failed expectations of getting there (empty when all went well).
  std::vector<std::string> StartPlainLevel(int level = 4) {
    MainSceneSettings().levelPrefabs.clear();
    for (int i = 0; i < level; ++i)
      MainSceneSettings().levelPrefabs.push_back(
          {TestRoom("Room" + std::to_string(i + 1), timer, 6, 3), false});
    MainSceneSettings().customLevelNum = level;
    if (hintTutorialDone) store.SetInt("HINT_TUTORIAL_DONE", 1);
    StartGame();
    return Play("wait 1.5\nclick PlayButton\nwait 2.5\n");
  }
  // Plays a script and expects each of its expectations to hold.
  void PlayExpecting(const std::string& script) {
    auto failures = Play(script);
    EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures);
  }
  bool hintTutorialDone = true;
};

}  // namespace kh::testing
