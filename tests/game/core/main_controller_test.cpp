// The state hub's announcements and the lifetime utilities: singletons and reload survivors.
#include "game/core/main_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/core/dont_destroy_on_load_manager.h"
#include "game/core/generic_singleton_class.h"
#include "game/core/load_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"

namespace kh {
namespace {

using Change = std::pair<GameState, GameState>;

// Records every announcement it hears; optionally answers Loaded with Gameplay.
class StateRecorder : public Component {
 public:
  // Each entry is (new state, old state), the order in which the hub hands them over: {Gameplay,
  // Loaded} means Gameplay was entered from Loaded.
  std::vector<Change> heard;
  bool answerLoaded = false;

 protected:
  // The callback captures this, so the subscription must not outlast the enabled component;
  // OnDisable removes it through the id kept here.
  void OnEnable() override {
    id_ = MainController::Subscribe(*this, [this](GameState n, GameState o) {
      heard.push_back({n, o});
      // The entry is stored before answering. The nested SetGameState calls back into this same
      // listener, so with the order swapped this recorder would log Gameplay ahead of Loaded.
      if (answerLoaded && n == GameState::Loaded)
        MainController::instance->SetGameState(GameState::Gameplay);
    });
  }
  void OnDisable() override { MainController::Unsubscribe(id_); }

 private:
  ListenerId id_ = 0;
};

class Single : public GenericSingletonClass<Single> {};

class HubTest : public ::testing::Test {
 protected:
  // The clock is shared by all tests in the process, so each one starts it afresh.
  void SetUp() override { Time::Reset(); }
  void TearDown() override {
    // Objects go first, while the scene is still whole. The active-scene pointer is then dropped
    // because the scene is a member of the fixture, and the pointer would dangle once the test
    // object is gone.
    scene.Clear();
    if (Scene::Active() == &scene) Scene::SetActive(nullptr);
  }
  MainController* MakeHub() { return scene.CreateObject("Hub")->AddComponent<MainController>(); }
  Scene scene;
};

TEST_F(HubTest, WritingTheCurrentStateAnnouncesNothing) {
  MainController* hub = MakeHub();
  auto* rec = scene.CreateObject("r")->AddComponent<StateRecorder>();
  hub->SetGameState(GameState::Gameplay);
  hub->SetGameState(GameState::Gameplay);
  // SetActionType obeys the same rule as SetGameState: three writes of Gameplay in a row give one
  // announcement, the one from None.
  hub->SetActionType(GameState::Gameplay);
  ASSERT_EQ(rec->heard.size(), 1u);
  EXPECT_EQ(rec->heard[0], Change(GameState::Gameplay, GameState::None));
  EXPECT_EQ(hub->gameState(), GameState::Gameplay);
}

TEST_F(HubTest, NestedChangeIsAnnouncedInsideTheOuterOne) {
  MainController* hub = MakeHub();
  auto* first = scene.CreateObject("first")->AddComponent<StateRecorder>();
  first->answerLoaded = true;
  auto* later = scene.CreateObject("later")->AddComponent<StateRecorder>();
  // The outer change None to Loaded reaches first, which sets Gameplay at once. That nested change
  // runs through the whole list, later included, before the outer loop gets to later with {Loaded,
  // None}.
  hub->SetActionType(GameState::Loaded);
  std::vector<Change> want = {{GameState::Gameplay, GameState::Loaded},
                              {GameState::Loaded, GameState::None}};
  EXPECT_EQ(later->heard, want)
      << "a listener after the answering one hears the nested change first";
  EXPECT_EQ(hub->gameState(), GameState::Gameplay);
}

TEST_F(HubTest, ReloadStartsAtNoneAndDropsTheOldListeners) {
  std::vector<StateRecorder*> built;
  scene.SetBuilder(0, [&](Scene& s) {
    s.CreateObject("Hub")->AddComponent<MainController>();
    built.push_back(s.CreateObject("r")->AddComponent<StateRecorder>());
  });
  // The listener list is static and not tied to this scene, so the count is compared with its
  // value before the first load rather than with zero.
  size_t before = MainController::GameStateChanged.Count();
  scene.LoadNow(0);
  MainController::instance->SetGameState(GameState::Levelwin);
  scene.LoadNow(0);
  EXPECT_EQ(MainController::instance->gameState(), GameState::None);
  EXPECT_EQ(MainController::GameStateChanged.Count(), before + 1)
      << "only the new scene's listener remains";
  MainController::instance->SetGameState(GameState::Loaded);
  ASSERT_EQ(built.size(), 2u);
  // built[1] comes from the second load and has heard only the Loaded set above, not Levelwin.
  // built[0] belongs to the replaced scene, so it is not followed.
  EXPECT_EQ(built[1]->heard.size(), 1u);
}

TEST_F(HubTest, GuardedListenerOfADestroyedComponentIsSkipped) {
  MainController* hub = MakeHub();
  GameObject* obj = scene.CreateObject("l");
  // A plain Component has no OnDisable that unsubscribes, so the entry outlives its owner. Only
  // the owner passed to Subscribe can keep the callback from running.
  auto* owner = obj->AddComponent<Component>();
  int calls = 0;
  ListenerId id = MainController::Subscribe(*owner, [&](GameState, GameState) { ++calls; });
  scene.DestroyImmediate(obj);
  hub->SetGameState(GameState::Loaded);
  EXPECT_EQ(calls, 0);
  // The list outlives this test and the callback refers to the local calls, so the entry is taken
  // out before returning.
  MainController::Unsubscribe(id);
}

TEST_F(HubTest, SurvivorsKeepTheFirstCopyAcrossReloads) {
  scene.SetBuilder(0, [](Scene& s) {
    s.CreateObject("Keep")->AddComponent<DontDestroyOnLoadManager>();
    s.CreateObject("Loading")->AddComponent<LoadManager>();
  });
  scene.LoadNow(0);
  // Both pointers are from the first load; after the second they must still be the registered
  // instances.
  DontDestroyOnLoadManager* keep = DontDestroyOnLoadManager::instance;
  LoadManager* loading = LoadManager::instance;
  ASSERT_NE(keep, nullptr);
  ASSERT_NE(loading, nullptr);
  scene.LoadNow(0);
  scene.Step();  // the newcomers' objects go at the end of the frame
  EXPECT_EQ(DontDestroyOnLoadManager::instance, keep);
  EXPECT_EQ(LoadManager::instance, loading);
  int keeps = 0, loaders = 0;
  for (auto& o : scene.objects()) {
    // A true comparison adds 1, so the sums count objects by name. Checking the instances alone
    // would not show a duplicate object left in the scene.
    keeps += o->name() == "Keep";
    loaders += o->name() == "Loading";
  }
  EXPECT_EQ(keeps, 1);
  EXPECT_EQ(loaders, 1);
  loading->setLoad();
  EXPECT_TRUE(loading->Load);
}

TEST_F(HubTest, SingletonIsCreatedOnDemandAndASecondCopyIsIgnored) {
  // Instance() takes no scene, so the fixture's scene is made active to receive the object created
  // on demand.
  Scene::SetActive(&scene);
  Single* made = Single::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->gameObject()->name(), "Single");
  Single* second = scene.CreateObject("Other")->AddComponent<Single>();
  EXPECT_EQ(Single::Instance(), made);
  EXPECT_TRUE(second->gameObject()->activeSelf()) << "the newer copy stays alive";
  // The check below reads the instance field, because calling Instance() would create a new object
  // and hide that the field was cleared.
  scene.DestroyImmediate(made->gameObject());
  EXPECT_EQ(Single::instance, nullptr);
}

}  // namespace
}  // namespace kh
