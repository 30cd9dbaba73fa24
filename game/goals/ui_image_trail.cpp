/*
 * Leaves fading copies of an image behind it as it moves. Start finds the image and the root
 * canvas, then runs a loop that drops a copy at a fixed interval; each copy gets its own fade
 * routine. trailImages holds the copies oldest first, which is the order they are trimmed in. The
 * copies live under the canvas, not under this object, so OnDestroy has to remove them itself.
 */
#include "game/goals/ui_image_trail.h"

#include <algorithm>

#include "game/goals/rect_placement.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace kh {

// Smoothstep between the two ends, flat at both. From 1 to 0, k = 0.25 gives 1 - 0.15625 =
// 0.84375.
float EaseCurve::Evaluate(float k) const {
  k = std::clamp(k, 0.0f, 1.0f);
  return from + (to - from) * (3.0f * k * k - 2.0f * k * k * k);
}

void UIImageTrail::Start() {
  sourceImage = gameObject()->GetComponent<Image>();
  Transform* root = transform().root();
  // The canvas is looked for on the root object only; without one there, no segments are made.
  canvasTransform = root ? root->gameObject()->GetComponent<Canvas>() : nullptr;
  StartTrail();
}

void UIImageTrail::OnDestroy() {
  // Stopping comes first so that no new segment appears after the cleanup.
  StopTrail();
  CleanupTrail();
}

void UIImageTrail::StartTrail() {
  if (trailCoroutine && IsRunning(trailCoroutine)) StopCoroutine(trailCoroutine);
  trailCoroutine = StartCoroutine(CreateTrailEffect());
}

// Only ends the making of segments; those already placed stay in the list.
void UIImageTrail::StopTrail() {
  if (!trailCoroutine) return;
  StopCoroutine(trailCoroutine);
  trailCoroutine = {};
}

Routine UIImageTrail::CreateTrailEffect() {
  for (;;) {
    CreateTrailSegment();
    co_await WaitForSeconds{trailUpdateRate};
  }
}

void UIImageTrail::CreateTrailSegment() {
  // Both exist wherever the trail is used; without them there is nothing to copy or nowhere to put it.
  if (!sourceImage || !canvasTransform) return;
  RectTransform* source = sourceImage->rectTransform();
  if (!source) return;

  GameObject* segment = scene().CreateObject("TrailSegment");
  // Parented to the canvas so that the copy stays put while the source moves on.
  segment->transform().SetParent(&canvasTransform->transform(), false);
  auto* rect = segment->AddComponent<RectTransform>();
  auto* image = segment->AddComponent<Image>();
  image->sprite = sourceImage->sprite;
  image->color = sourceImage->color;
  image->raycastTarget = false;

  // Anchors and pivot come before the size and position, which are both worked out from them.
  rect->SetAnchors(source->anchorMin(), source->anchorMax());
  rect->SetPivot(source->pivot());
  const glm::vec2 size = source->size();
  rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
  rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
  PlaceRectAtWorld(*rect, source->transform().position());
  segment->transform().SetRotation(source->transform().rotation());
  segment->transform().SetSiblingIndex(transform().GetSiblingIndex());

  trailImages.emplace_back(segment);
  StartCoroutine(FadeTrailSegment(Handle<Image>(image), Handle<RectTransform>(rect)));

  // Trimming is by count, not by fade: a fully faded segment stays as a transparent object until
  // newer ones push it out.
  if (int(trailImages.size()) > trailLength) {
    Handle<GameObject> oldest = trailImages.front();
    trailImages.erase(trailImages.begin());
    if (oldest) scene().Destroy(oldest.get());
  }
}

Routine UIImageTrail::FadeTrailSegment(Handle<Image> trailImage, Handle<RectTransform> trailRect) {
  if (!trailImage || !trailRect) co_return;
  // The starting colour and scale are kept so that the curves act as factors on them and do not
  // compound from frame to frame.
  const glm::vec4 color = trailImage->color;
  const glm::vec3 scale = trailRect->transform().localScale;
  float elapsed = 0.0f;
  while (elapsed < fadeDuration) {
    // A segment trimmed from the trail takes its fade with it.
    if (!trailImage || !trailRect || trailImage->gameObject()->pendingDestroy()) co_return;
    const float k = elapsed / fadeDuration;
    trailImage->color = glm::vec4(color.r, color.g, color.b, fadeAlphaCurve.Evaluate(k) * color.a);
    trailRect->transform().localScale = scaleAnimationCurve.Evaluate(k) * scale;
    elapsed += Time::deltaTime;
    co_await NextFrame{};
  }
  // Inside the loop k stays below 1, so the last step to zero alpha is made here. A fadeDuration
  // of zero skips the loop and comes straight here.
  if (trailImage) trailImage->color = glm::vec4(color.r, color.g, color.b, 0.0f);
}

void UIImageTrail::CleanupTrail() {
  for (auto& segment : trailImages)
    if (segment && !segment->pendingDestroy()) scene().Destroy(segment.get());
  trailImages.clear();
}

}  // namespace kh
