// A level template becomes a placed room carrying the game's components, clues in template order.
#include <gtest/gtest.h>

#include "content/models/model_library.h"
#include "game/clues/level_factory.h"
#include "game/effects/scale_pulse.h"
#include "game/interaction/breakable_object.h"
#include "game/interaction/interactive_object.h"
#include "tests/game/clues/play_fixture.h"

namespace kh::testing {
namespace {

// Builds a small level template, turns it into a prefab and checks what appears in the scene.
// Models are picked from the library by category, taking the first with a collider and falling
// back to the library's first model, so the tests name no model themselves. The template ties
// objects together by name, and the tests check that those names have become links between
// components once a frame has run. The last test plays such a room to its win.
std::string ModelOf(const std::string& category) {
  for (const ModelDef& m : AllModels())
    if (m.category == category && m.collider) return m.id;
  return AllModels().front().id;
}

std::shared_ptr<LevelTemplate> SmallTemplate() {
  auto t = std::make_shared<LevelTemplate>();
  t->name = "test_room";
  t->timer = 90;
  // Three clues in sets of two make two sets, which the test below counts.
  t->chunkSize = 2;
  t->xMin = -4;
  t->xMax = 4;
  ObjectSpec cabinet;
  cabinet.name = "Cabinet";
  cabinet.model = ModelOf("furniture");
  cabinet.transform.position = {2, 0, 2};
  // A copy of the cabinet, so it has the same model; its name and place are then changed.
  ObjectSpec crate = cabinet;
  crate.name = "Crate";
  crate.transform.position = {-2, 0, 2};
  t->objects = {cabinet, crate};
  const char* names[] = {"Cup", "Book", "Key"};
  for (int i = 0; i < 3; ++i) {
    ClueSpec c;
    c.object.name = names[i];
    c.object.model = ModelOf("item");
    // Along x the clues stand at -2, 0 and 2, and their scales are 0.5, 0.75 and 1.0.
    c.object.transform.position = {-2.0f + 2.0f * float(i), 0.2f, -2};
    c.object.transform.scale = glm::vec3(0.5f + 0.25f * float(i));
    c.clueDescription = std::string("the ") + names[i];
    t->clues.push_back(c);
  }
  OpenableSpec door;
  // Names refer to entries above: "Cabinet" is an object and "Book" a clue, whose collider the
  // door is given.
  door.object = "Cabinet";
  door.mode = OpenableSpec::Mode::ToggleRotate;
  door.rotateAngle = 75;
  door.itemColliders = {"Book"};
  t->openables = {door};
  ContainerSpec box;
  box.object = "Crate";
  // "Key" is the third clue, hence index 2 in the checks on the crate.
  box.clue = "Key";
  box.jumpForce = 4;
  t->containers = {box};
  return t;
}

class LevelFactoryTest : public PlayFixture {};

TEST_F(LevelFactoryTest, TheRoomCarriesTheGamesComponents) {
  BuildScene();
  LevelPrefab prefab = LevelFactory::MakeLevelPrefab(SmallTemplate());
  EXPECT_FALSE(prefab.hasLevelUnlock);
  GameObject* placed = scene().Instantiate(prefab.prefab);
  // The links and lists are filled as components start, so nothing is read before this frame.
  Frames(1);
  Level* lvl = placed->GetComponentInChildren<Level>();
  ASSERT_NE(lvl, nullptr);
  EXPECT_EQ(lvl->timer, 90);
  ASSERT_EQ(lvl->_allCluesList.size(), 3u);
  EXPECT_EQ(lvl->_allCluesList[0]->gameObject()->name(), "Cup");
  EXPECT_EQ(lvl->_allCluesList[2]->clueDescription, "the Key");
  EXPECT_EQ(lvl->cluesChunk.size(), 2u);
  ASSERT_TRUE(lvl->xMin);
  EXPECT_FLOAT_EQ(lvl->xMin->position().x, -4.0f);
  EXPECT_TRUE(lvl->_allCluesList[1]->glowEffect) << "the template's glow";
  // The Key's scale is 0.5 + 0.25 x 2 = 1.0.
  EXPECT_EQ(lvl->_allCluesList[2]->gameObject()->GetComponent<ScalePulse>()->baseScale, glm::vec3(1.0f))
      << "the pulse rests at the clue's own scale";

  auto* door = lvl->gameObject()->transform().Find("Cabinet")->gameObject()->GetComponent<InteractiveObject>();
  ASSERT_NE(door, nullptr);
  EXPECT_TRUE(door->IsRotate());
  EXPECT_EQ(door->rotate.angle, 75.0f);
  EXPECT_EQ(door->itemColliders.size(), 1u);
  auto* crate = lvl->gameObject()->transform().Find("Crate")->gameObject()->GetComponent<BreakableObject>();
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(crate->_clueElement.get(), lvl->_allCluesList[2].get());
  // The link runs both ways: the crate knows its clue, and the clue knows the crate that holds it.
  EXPECT_EQ(lvl->_allCluesList[2]->breakableObject.get(), crate) << "linked when the container starts";
}

TEST_F(LevelFactoryTest, AFactoryLevelPlaysToItsWin) {
  BuildScene();
  auto t = SmallTemplate();
  // Without the crate and the door, no clue depends on opening something first and plain taps are
  // enough.
  t->containers.clear();
  t->openables.clear();
  GameObject* placed = scene().Instantiate(LevelFactory::MakeLevelPrefab(t).prefab);
  level = placed->GetComponentInChildren<Level>();
  // BuildLevel is not used here, so the list that TapClue indexes has to be filled by hand, in the
  // level's order.
  for (auto& c : level->_allCluesList) clues.push_back(c.get());
  StartPlay();
  for (int i = 0; i < 3; ++i) {
    TapClue(i);
    // The second find ends the first set, and this wait outlasts the tap lock that follows; the
    // third tap would otherwise be ignored.
    Seconds(2.0f);
  }
  EXPECT_EQ(MainController::CurrentState(), GameState::Levelwin);
}

}  // namespace
}  // namespace kh::testing
