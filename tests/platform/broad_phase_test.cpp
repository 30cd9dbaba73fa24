// Ray casts through the broad-phase grid give exactly what testing every collider gives, while
// objects move, appear, vanish and change size between frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/physics.h"

namespace kh {
namespace {

// Every collider's exact test, nearest first, ties in enable order (the cast's own contract).
std::vector<Collider*> BruteForce(const Ray& ray) {
  std::vector<std::pair<float, Collider*>> hits;
  for (Collider* c : Physics::colliders()) {
    RaycastHit h;
    if (c->isActiveAndEnabled() && c->Raycast(ray, std::numeric_limits<float>::infinity(), h))
      hits.push_back({h.distance, c});
  }
  std::stable_sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.first < b.first; });
  std::vector<Collider*> out;
  for (auto& h : hits) out.push_back(h.second);
  return out;
}

std::vector<Collider*> Cast(const Ray& ray) {
  std::vector<Collider*> out;
  for (const RaycastHit& h : Physics::RaycastAll(ray)) out.push_back(h.collider);
  return out;
}

TEST(BroadPhase, CastsMatchTestingEveryColliderWhileTheRoomChanges) {
  Scene scene;
  Random::Seed(11);
  std::vector<GameObject*> objects;
  GameObject* root = scene.CreateObject("Room");
  for (int i = 0; i < 400; ++i) {
    GameObject* g = scene.CreateObject("o" + std::to_string(i), i % 3 ? &root->transform() : nullptr);
    g->transform().localPosition = {Random::Range(-15.0f, 15.0f), Random::Range(0.0f, 2.0f), Random::Range(-15.0f, 15.0f)};
    g->transform().SetLocalEulerAngles({Random::Range(0.0f, 40.0f), Random::Range(0.0f, 360.0f), 0});
    g->AddComponent<BoxCollider>()->size = {Random::Range(0.2f, 2.0f), Random::Range(0.2f, 1.0f), Random::Range(0.2f, 2.0f)};
    objects.push_back(g);
  }
  scene.CreateObject("floor")->AddComponent<BoxCollider>()->size = {80, 0.1f, 80};
  int checked = 0;
  for (int frame = 0; frame < 40; ++frame) {
    Physics::SyncBroadPhase();  // what the engine does at the start of every frame
    // Between casts of one frame things move a little (less than the margin); between frames
    // they move anywhere, change size, vanish and come back.
    for (int k = 0; k < 25; ++k) {
      GameObject* g = objects[size_t(Random::Range(0, int(objects.size())))];
      g->transform().localPosition += glm::vec3(Random::Range(-0.2f, 0.2f), 0, Random::Range(-0.2f, 0.2f));
      glm::vec3 o(Random::Range(-16.0f, 16.0f), 20.0f, Random::Range(-16.0f, 16.0f));
      glm::vec3 d = k % 5 == 0 ? glm::normalize(glm::vec3(Random::Range(-1.0f, 1.0f), -1.0f, Random::Range(-1.0f, 1.0f)))
                               : glm::vec3(0, -1, 0);
      if (k % 5 == 1) {
        // A camera tilted well away from straight down: the ray crosses many cells.
        o = {Random::Range(-16.0f, 16.0f), 20.0f, Random::Range(-40.0f, -10.0f)};
        d = glm::normalize(glm::vec3(Random::Range(-0.2f, 0.2f), -1.0f, 1.4f));
      } else if (k % 5 == 2) {
        // Level with the floor, through the boxes' heights or above them all.
        o = {-30.0f, Random::Range(-0.5f, 4.0f), Random::Range(-16.0f, 16.0f)};
        d = glm::vec3(1, 0, 0);
      }
      Ray ray{o, d};
      ASSERT_EQ(Cast(ray), BruteForce(ray)) << "frame " << frame << " cast " << k;
      ++checked;
    }
    root->transform().localPosition.x = Random::Range(-1.0f, 1.0f);  // moves a third of the room
    objects[size_t(frame)]->SetActive(frame % 2 == 0);
    objects[size_t(frame + 50)]->GetComponent<BoxCollider>()->size *= 1.5f;
    objects[size_t(frame + 100)]->transform().localPosition = {Random::Range(-15.0f, 15.0f), 1, Random::Range(-15.0f, 15.0f)};
    if (frame == 20) scene.CreateObject("late")->AddComponent<BoxCollider>()->size = {3, 3, 3};
  }
  EXPECT_EQ(checked, 1000);
}

TEST(BroadPhase, NewAndRemovedCollidersCountAtOnce) {
  Scene scene;
  Physics::SyncBroadPhase();
  Ray down{{0, 10, 0}, {0, -1, 0}};
  EXPECT_TRUE(Physics::RaycastAll(down).empty());
  GameObject* g = scene.CreateObject("box");
  g->AddComponent<BoxCollider>();
  EXPECT_EQ(Physics::RaycastAll(down).size(), 1u) << "a collider enabled after the update";
  g->SetActive(false);
  EXPECT_TRUE(Physics::RaycastAll(down).empty()) << "a collider disabled after the update";
}

}  // namespace
}  // namespace kh
