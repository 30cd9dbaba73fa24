// Lifecycle, activation, handles, deferred destruction and reloads of the scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "platform/core/time.h"

namespace kh {
namespace {

// Components write their lifecycle calls into this shared journal, and the tests compare it with
// the order the scene promises. Frame advances the clock and steps the scene once, which is when
// starts, updates, queued destruction and queued reloads take place. Other effects are checked
// with no frame in between, such as the disable call on deactivation. The journal outlives each
// test, so SetUp empties it.
std::vector<std::string> journal;

// Appends "tag:event" for each hook it overrides. The tag tells apart several recorders in one
// scene.
class Recorder : public Component {
 public:
  std::string tag;
  explicit Recorder(std::string t = "r") : tag(std::move(t)) {}
  void Awake() override { journal.push_back(tag + ":awake"); }
  void OnEnable() override { journal.push_back(tag + ":enable"); }
  void Start() override { journal.push_back(tag + ":start"); }
  void Update() override { journal.push_back(tag + ":update"); }
  void OnDisable() override { journal.push_back(tag + ":disable"); }
  void OnDestroy() override { journal.push_back(tag + ":destroy"); }
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    journal.clear();
    Time::Reset();
  }
  // Time goes first so that the step sees the new frame's time.
  void Frame(float dt = 1.0f / 60.0f) {
    Time::Advance(dt);
    scene.Step();
  }
  Scene scene;
};

TEST_F(SceneTest, LifecycleRunsInOrder) {
  GameObject* g = scene.CreateObject("a");
  g->AddComponent<Recorder>("a");
  Frame();
  Frame();
  // Destroyed between frames, the object still gets a whole third update before disable and
  // destroy; hence three updates in the expected list for two frames run before this.
  scene.Destroy(g);
  EXPECT_EQ(journal.back(), "a:update") << "destruction waits for the end of the frame";
  Frame();
  std::vector<std::string> want = {"a:awake", "a:enable", "a:start", "a:update", "a:update",
                                   "a:update", "a:disable", "a:destroy"};
  EXPECT_EQ(journal, want);
}

// Inherits Update from Recorder and adds LateUpdate; Quiet overrides nothing per frame.
class LateRecorder : public Recorder {
 public:
  using Recorder::Recorder;
  void LateUpdate() override { journal.push_back(tag + ":late"); }
};
class Quiet : public Component {};

TEST_F(SceneTest, EveryOverriddenUpdateRunsEveryFrameBesideComponentsWithout) {
  GameObject* g = scene.CreateObject("a");
  g->AddComponent<Quiet>();
  g->AddComponent<LateRecorder>("l");
  scene.CreateObject("b")->AddComponent<Quiet>();
  GameObject* h = scene.CreateObject("c");
  h->AddComponent<Recorder>("r");
  for (int i = 0; i < 3; ++i) Frame();
  int updates = 0, lates = 0, others = 0;
  // Counts entries by tag and ignores their order: only the number of calls per frame matters
  // here.
  for (const std::string& e : journal) {
    if (e == "l:update") ++updates;
    else if (e == "l:late") ++lates;
    else if (e == "r:update") ++others;
  }
  EXPECT_EQ(updates, 3);
  EXPECT_EQ(lates, 3);
  EXPECT_EQ(others, 3);
  // Switched off and on again, a component is still visited.
  h->SetActive(false);
  Frame();
  h->SetActive(true);
  // Drops the earlier updates, so the search below can succeed only through the frame that follows
  // reactivation.
  journal.clear();
  Frame();
  EXPECT_NE(std::find(journal.begin(), journal.end(), "r:update"), journal.end());
}

TEST_F(SceneTest, InactiveObjectWakesOnFirstActivation) {
  GameObject* parent = scene.CreateObject("p");
  // Switched off before the child and its component exist, so that the component has never been
  // active and its Awake is still owed.
  parent->SetActive(false);
  GameObject* child = scene.CreateObject("c", &parent->transform());
  child->AddComponent<Recorder>("c");
  Frame();
  EXPECT_TRUE(journal.empty());
  // The child's own flag stays on; it is inactive only through its parent.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  Frame();
  std::vector<std::string> want = {"c:awake", "c:enable", "c:start", "c:update"};
  EXPECT_EQ(journal, want);
  parent->SetActive(false);
  // No frame is run here: the disable call arrives inside SetActive.
  EXPECT_EQ(journal.back(), "c:disable");
}

TEST_F(SceneTest, HandleReadsEmptyAfterDestruction) {
  GameObject* g = scene.CreateObject("a");
  auto* r = g->AddComponent<Recorder>();
  // After the frame below, g and r point to destroyed objects, so only the handles may be asked.
  Handle<GameObject> ho(g);
  Handle<Recorder> hc(r);
  scene.Destroy(g);
  EXPECT_TRUE(ho) << "still there until the end of the frame";
  Frame();
  EXPECT_FALSE(ho);
  EXPECT_FALSE(hc);
  EXPECT_EQ(hc.get(), nullptr);
}

TEST_F(SceneTest, FindObjectsOfTypeIsInCreationOrderAndSeesDisabledComponents) {
  auto* a = scene.CreateObject("a")->AddComponent<Recorder>("a");
  auto* hidden = scene.CreateObject("h");
  hidden->AddComponent<Recorder>("h");
  hidden->SetActive(false);
  auto* b = scene.CreateObject("b")->AddComponent<Recorder>("b");
  b->SetEnabled(false);
  // The default search leaves out the inactive object "h" but keeps "b", whose component alone is
  // disabled. Passing true brings "h" back in.
  auto found = scene.FindObjectsOfType<Recorder>();
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0], a);
  EXPECT_EQ(found[1], b);
  EXPECT_EQ(scene.FindObjectsOfType<Recorder>(true).size(), 3u);
}

TEST_F(SceneTest, ReloadKeepsSurvivorsAndRebuilds) {
  int builds = 0;
  scene.SetBuilder(0, [&](Scene& s) {
    ++builds;
    s.CreateObject("level")->AddComponent<Recorder>("level");
  });
  // Builds at once, which is why Find can see "level" straight after; this is the first of the two
  // builds counted.
  scene.LoadNow(0);
  GameObject* keeper = scene.CreateObject("keeper");
  scene.DontDestroyOnLoad(keeper);
  // Bound to the first "level" object. After the reload it reads empty even though a new object of
  // the same name is found.
  Handle<GameObject> level(scene.Find("level"));
  scene.LoadScene(0);
  EXPECT_TRUE(level) << "a reload takes effect at the next frame";
  Frame();
  EXPECT_FALSE(level);
  EXPECT_NE(scene.Find("level"), nullptr);
  EXPECT_NE(scene.Find("keeper"), nullptr);
  EXPECT_EQ(builds, 2);
}

TEST_F(SceneTest, PrefabComponentsWakeAfterTheBuild) {
  struct Configured : Component {
    int value = 0;
    // -1 would mean that Awake never ran, and 0 that it ran before the prefab set the value.
    int seenAtAwake = -1;
    void Awake() override { seenAtAwake = value; }
  };
  // value is assigned after AddComponent returns, so Awake can see 7 only if it is held back until
  // this whole function has finished.
  Prefab p{"row", [](GameObject& root) { root.AddComponent<Configured>()->value = 7; }};
  GameObject* parent = scene.CreateObject("list");
  GameObject* row = scene.Instantiate(p, &parent->transform());
  EXPECT_EQ(row->GetComponent<Configured>()->seenAtAwake, 7);
  EXPECT_EQ(row->transform().parent(), &parent->transform());
}

TEST_F(SceneTest, SiblingOrderAndReparenting) {
  GameObject* p = scene.CreateObject("p");
  GameObject* a = scene.CreateObject("a", &p->transform());
  GameObject* b = scene.CreateObject("b", &p->transform());
  // b was created second; moving it to the front pushes a from index 0 to 1.
  b->transform().SetAsFirstSibling();
  EXPECT_EQ(p->transform().GetChild(0), &b->transform());
  EXPECT_EQ(a->transform().GetSiblingIndex(), 1);
  p->transform().localPosition = {1, 2, 3};
  a->transform().localPosition = {1, 0, 0};
  // With true the world position is kept: the parent's x of 1 plus the local 1 gives 2. Only b is
  // left under p.
  a->transform().SetParent(nullptr, true);
  EXPECT_FLOAT_EQ(a->transform().position().x, 2.0f);
  EXPECT_EQ(p->transform().childCount(), 1);
}

}  // namespace
}  // namespace kh
