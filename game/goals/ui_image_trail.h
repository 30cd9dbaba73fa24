// Fading copies left behind a moving UI image: one every trailUpdateRate seconds, each fading
// and shrinking by its curves, the oldest removed once the trail is longer than trailLength.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace kh {

class GameObject;
class Image;
class RectTransform;
class Canvas;

// A keyframed curve on normalised time, clamped outside its keys. Two keys with flat tangents
// give the smooth step from the first value to the second.
struct EaseCurve {
  float from = 1.0f;
  float to = 0.0f;
  float Evaluate(float k) const;
};

class UIImageTrail : public Component {
 public:
  int trailLength = 10;
  float trailUpdateRate = 0.05f;
  float fadeDuration = 1.0f;
  EaseCurve fadeAlphaCurve{1.0f, 0.0f};
  EaseCurve scaleAnimationCurve{1.0f, 0.5f};
  std::vector<Handle<GameObject>> trailImages;
  Handle<Image> sourceImage;
  // The canvas on the root object of this hierarchy; segments are made its children.
  Handle<Canvas> canvasTransform;
  Coroutine trailCoroutine;

  void StartTrail();
  void StopTrail();
  Routine CreateTrailEffect();
  void CreateTrailSegment();
  Routine FadeTrailSegment(Handle<Image> trailImage, Handle<RectTransform> trailRect);
  void CleanupTrail();

 protected:
  void Start() override;
  void OnDestroy() override;
};

}  // namespace kh
