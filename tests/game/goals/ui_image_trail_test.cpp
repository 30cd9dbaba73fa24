// Fading copies behind a moving UI image.
#include <gtest/gtest.h>

#include "game/goals/ui_image_trail.h"
#include "goals_test_support.h"
#include "platform/ui/graphic.h"

namespace kh::testing {
namespace {

// Checks the trail a moving image leaves: how many copies live, how they fade and shrink, and when
// they go. The fixture makes an image on the canvas with a trail component, and the tests run
// frames and compare the component's own list with the segment objects found in the scene.
class ImageTrailTest : public GoalsWorld {
 protected:
  UIImageTrail* MakeTrail(int length) {
    source = scene.CreateObject("Comet", &canvasRoot->transform())->AddComponent<RectTransform>();
    source->SetSizeDelta({80, 80});
    source->gameObject()->AddComponent<Image>()->color = glm::vec4(1.0f, 0.8f, 0.3f, 1.0f);
    auto* trail = source->gameObject()->AddComponent<UIImageTrail>();
    trail->trailLength = length;
    return trail;
  }
  // Objects already marked for destruction can still be in the scene's list, so they are left out.
  int LiveSegments() const {
    int n = 0;
    for (auto& o : scene.objects())
      if (o->name() == "TrailSegment" && !o->pendingDestroy()) ++n;
    return n;
  }
  void Move() { source->SetAnchoredPosition(source->anchoredPosition() + glm::vec2(6, 3)); }
  RectTransform* source = nullptr;
};

TEST_F(ImageTrailTest, DefaultsKeepTenCopiesTheOldestHalfFadedAndThreeQuartersTall) {
  UIImageTrail* trail = MakeTrail(10);
  // One second is twice a copy's life, so old copies have already been replaced and the count is
  // steady.
  for (int i = 0; i < 60; ++i) {
    Move();
    Frames(1);
  }
  ASSERT_EQ(trail->trailImages.size(), 10u);
  EXPECT_EQ(LiveSegments(), 10);
  GameObject* oldest = trail->trailImages.front().get();
  ASSERT_NE(oldest, nullptr);
  // The copies hang on the canvas, not on the image, or they would move along with it.
  EXPECT_EQ(oldest->transform().parent(), &canvasRoot->transform());
  const float alpha = oldest->GetComponent<Image>()->color.a;
  const float scale = oldest->transform().localScale.x;
  // A copy lives 10 x 0.05 s, half its 1 s fade: alpha 0.5 and scale 0.75 at its end.
  EXPECT_GE(alpha, 0.5f - 1e-3f);
  // A new copy comes every 0.05 s, so the oldest is a little under 0.5 s old: at 0.45 s its alpha
  // is 0.55 and its scale 0.775.
  EXPECT_LE(alpha, 0.6f);
  EXPECT_GE(scale, 0.75f - 1e-3f);
  EXPECT_LE(scale, 0.8f);
  EXPECT_FALSE(oldest->GetComponent<Image>()->raycastTarget);
}

TEST_F(ImageTrailTest, LengthZeroShowsNoTrail) {
  UIImageTrail* trail = MakeTrail(0);
  Seconds(0.5f);
  EXPECT_TRUE(trail->trailImages.empty());
  EXPECT_EQ(LiveSegments(), 0);
}

TEST_F(ImageTrailTest, StoppingKeepsCopiesFadingAndDestroyingRemovesThem) {
  UIImageTrail* trail = MakeTrail(10);
  trail->StopTrail();  // before it started: nothing to stop
  Seconds(0.3f);
  trail->StopTrail();
  trail->StopTrail();
  const size_t kept = trail->trailImages.size();
  EXPECT_GT(kept, 0u);
  Seconds(0.3f);
  EXPECT_EQ(trail->trailImages.size(), kept) << "no new copies once stopped";
  // Destroys the component alone; the image object stays, yet the segments must go.
  scene.Destroy(trail);
  Frames(2);
  EXPECT_EQ(LiveSegments(), 0);
}

}  // namespace
}  // namespace kh::testing
