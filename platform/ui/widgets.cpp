// Buttons, scroll views and masks. Scroll views move their content in the space of the
// content's parent (normally the viewport), so anchoredPosition deltas are view-space deltas.
#include "platform/ui/widgets.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_lookup.h"

namespace kh {

// --- Button --------------------------------------------------------------------------------

bool Button::IsInteractable() const {
  // The button's own flag is tested first, so the canvas groups are consulted only when it is on.
  return interactable && CanvasGroup::StateAt(gameObject()).interactable;
}

void Button::Click() {
  // Checked here as well as in OnPointerClick, because game code can call Click() directly.
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Raise();
}

void Button::OnPointerDown(glm::vec2) {
  // A second press while one is held must not get through: it would save the already shrunk scale
  // as scaleBeforePress_, and Release would then leave the button small.
  if (!isActiveAndEnabled() || !IsInteractable() || pressed_) return;
  pressed_ = true;
  // The graphic may have been destroyed since the field was set; clearing it falls back to the
  // graphic on this object, and failing that to the object's own transform.
  if (targetGraphic && !Graphic::IsAlive(targetGraphic)) targetGraphic = nullptr;
  Graphic* g = targetGraphic;
  if (!g) g = gameObject()->GetComponent<Graphic>();
  Transform* t = g ? &g->transform() : &transform();
  pressedTarget_ = t;
  // Release runs later, when the target's object may be gone, so its life token is kept beside the
  // plain pointer.
  pressedAlive_ = t->gameObject()->lifeToken();
  scaleBeforePress_ = t->localScale;
  t->localScale = scaleBeforePress_ * pressedScale;
}

void Button::Release() {
  // Pointer-up and disabling both end here, in either order; the second call finds pressed_ false
  // and leaves the scale alone.
  if (!pressed_) return;
  pressed_ = false;
  if (pressedTarget_ && pressedAlive_ && *pressedAlive_) {
    // If the scale is still exactly what the press wrote, the saved one is restored without
    // rounding. Otherwise the press factor is divided out: with 0.94, a graphic tweened to 1.2
    // ends at about 1.28. A factor of 0 cannot be divided out, so 1 is used.
    glm::vec3 pressedLook = scaleBeforePress_ * pressedScale;
    // Something else (a tween) may have scaled the graphic meanwhile: undo only our share.
    pressedTarget_->localScale =
        pressedTarget_->localScale == pressedLook
            ? scaleBeforePress_
            : pressedTarget_->localScale / (pressedScale != 0.0f ? pressedScale : 1.0f);
  }
  pressedTarget_ = nullptr;
  pressedAlive_.reset();
}

void Button::OnPointerUp(glm::vec2) { Release(); }
// A button disabled while held gets its scale back here, without waiting for the pointer-up.
void Button::OnDisable() { Release(); }
void Button::OnPointerClick(glm::vec2) {
  // Only an active button reports a refusal; a disabled one falls through to Click(), which
  // returns without raising anything.
  if (isActiveAndEnabled() && !IsInteractable()) {
    onRefusedClick.Raise();
    return;
  }
  Click();
}

// --- ScrollRect ----------------------------------------------------------------------------

namespace {

// Maps a pull past the edge to the smaller distance shown, keeping its sign. The result approaches
// viewSize but stays below it: a pull of 100 in a view of 1000 gives about 52.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0.0f) return 0.0f;
  float a = std::abs(overStretching);
  return (1.0f - 1.0f / (a * 0.55f / viewSize + 1.0f)) * viewSize *
         (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards target (the usual closed-form approximation).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // Keeps the division below away from zero when elasticity is 0.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // True when the step passed the target, from either side. Going from 0 to 10, a result of 10.5
  // snaps to 10 and the velocity is dropped, so the spring does not swing back.
  if ((target - current > 0.0f) == (out > target)) {
    out = target;
    velocity = 0.0f;
  }
  return out;
}

}  // namespace

void ScrollRect::ValidateRefs() const {
  // The const queries call this before using the fields, so clearing a dead pointer has to go
  // through a const_cast.
  auto* self = const_cast<ScrollRect*>(this);
  if (content && !RectTransform::IsAlive(content)) self->content = nullptr;
  if (viewport && !RectTransform::IsAlive(viewport)) self->viewport = nullptr;
}

RectTransform* ScrollRect::viewRect() const {
  ValidateRefs();
  return viewport ? viewport : ui_lookup::Exact<RectTransform>(gameObject());
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
  ValidateRefs();
  Bounds b;
  if (!content) return b;
  Rect r = content->rect();
  glm::vec3 lp = content->transform().localPosition;
  glm::vec3 s = content->transform().localScale;
  // rect() is relative to the pivot, which sits at localPosition, so scaling its corners and
  // adding the position gives parent-space extents. Rotation is not taken into account.
  b.min = glm::vec2(lp) + r.min() * glm::vec2(s);
  b.max = glm::vec2(lp) + r.max() * glm::vec2(s);
  // A negative scale turns the corners round; the swap keeps min below max.
  if (b.min.x > b.max.x) std::swap(b.min.x, b.max.x);
  if (b.min.y > b.max.y) std::swap(b.min.y, b.max.y);
  return b;
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
  Bounds b;
  RectTransform* view = viewRect();
  if (!view || !content) return b;
  glm::vec3 corners[4];
  view->GetWorldCorners(corners);
  Transform* space = content->transform().parent();
  // Starts inside out, so the first corner sets both min and max.
  b.min = glm::vec2(1e30f);
  b.max = glm::vec2(-1e30f);
  for (auto& c : corners) {
    glm::vec3 p = space ? space->InverseTransformPoint(c) : c;
    b.min = glm::min(b.min, glm::vec2(p));
    b.max = glm::max(b.max, glm::vec2(p));
  }
  return b;
}

glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
  glm::vec2 offset{0.0f};
  if (movementType == MovementType::Unrestricted || !content) return offset;
  Bounds v = ViewBounds(), c = ContentBounds();
  // Tests the content as if already moved by delta; nothing is written to the transform.
  c.min += delta;
  c.max += delta;
  glm::vec2 pivot = content->pivot();
  const bool axes[2] = {horizontal, vertical};
  for (int i = 0; i < 2; ++i) {
    if (!axes[i]) continue;
    // Content smaller than the view counts as view-sized, placed by its pivot.
    float cs = c.max[i] - c.min[i], vs = v.max[i] - v.min[i];
    // With a content of 60 at 40..100, a view of 0..100 and pivot 1, min drops by 40 and the range
    // becomes 0..100: no offset, so the content rests at the top. Pivot 0 would rest it at the
    // bottom.
    if (cs < vs) {
      c.min[i] -= (vs - cs) * pivot[i];
      c.max[i] = c.min[i] + vs;
    }
    // A gap at the low end pulls the content back: view 0..100 and content 20..220 give -20. A gap
    // at the high end pushes it up: content -150..50 gives +50. The 0.001 margin ignores rounding
    // noise.
    float minOffset = v.min[i] - c.min[i];
    float maxOffset = v.max[i] - c.max[i];
    if (minOffset < -0.001f)
      offset[i] = minOffset;
    else if (maxOffset > 0.001f)
      offset[i] = maxOffset;
  }
  return offset;
}

glm::vec2 ScrollRect::normalizedPosition() const {
  ValidateRefs();
  glm::vec2 n{0.0f};
  if (!content) return n;
  Bounds v = ViewBounds(), c = ContentBounds();
  for (int i = 0; i < 2; ++i) {
    // The length that does not fit in the view. With content 300 long starting at -50 and a view
    // of 0..100, hidden is 200 and the result 50 / 200 = 0.25. When nothing is hidden, dividing
    // would be meaningless, so the answer is just 0 or 1.
    float hidden = c.size()[i] - v.size()[i];
    if (hidden <= 0.0f)
      n[i] = v.min[i] > c.min[i] + 0.001f ? 1.0f : 0.0f;
    else
      n[i] = (v.min[i] - c.min[i]) / hidden;
  }
  return n;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 p) {
  ValidateRefs();
  if (!content) return;
  Bounds v = ViewBounds(), c = ContentBounds();
  glm::vec2 anchored = content->anchoredPosition();
  for (int i = 0; i < 2; ++i) {
    float hidden = c.size()[i] - v.size()[i];
    if (hidden <= 0.0f) continue;  // everything shows: nothing to scroll
    float want = std::clamp(p[i], 0.0f, 1.0f);
    // The inverse of normalizedPosition(): 0.25 with 200 hidden and the view starting at 0 puts
    // the content's low edge at -50. Only the difference from the present edge is added to the
    // anchored position.
    float newMin = v.min[i] - want * hidden;
    anchored[i] += newMin - c.min[i];
  }
  SetContentPosition(anchored);
  // Otherwise leftover speed would carry the content away from the requested place in the next
  // LateUpdate.
  velocity = {0.0f, 0.0f};
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) {
  // The other axis is read and written back, so if it is stretched past its end it is clamped to
  // 0..1 too.
  SetNormalizedPosition({x, normalizedPosition().y});
}
void ScrollRect::SetVerticalNormalizedPosition(float y) {
  SetNormalizedPosition({normalizedPosition().x, y});
}

void ScrollRect::SetContentPosition(glm::vec2 anchored) {
  glm::vec2 current = content->anchoredPosition();
  // An axis that does not scroll keeps its present value, whatever the caller computed for it.
  if (!horizontal) anchored.x = current.x;
  if (!vertical) anchored.y = current.y;
  if (anchored != current) content->SetAnchoredPosition(anchored);
}

bool ScrollRect::PointerInContentSpace(glm::vec2 screen, glm::vec2& out) const {
  RectTransform* view = viewRect();
  if (!view || !content) return false;
  Canvas* c = view->canvas();
  const Camera* cam = c ? c->eventCamera() : nullptr;
  glm::vec3 world;
  if (!RectTransformUtility::ScreenPointToWorldPointInRectangle(view, screen, cam, world))
    return false;
  // The parent's space stays put while the content scrolls, so moving the content does not disturb
  // the pointer positions a drag is measured from.
  Transform* space = content->transform().parent();
  glm::vec3 p = space ? space->InverseTransformPoint(world) : world;
  out = {p.x, p.y};
  return true;
}

// Pressing on a gliding view stops it, even if no drag follows.
void ScrollRect::OnPointerDown(glm::vec2) { StopMovement(); }

void ScrollRect::Scroll(glm::vec2 wheel) {
  ValidateRefs();
  // During a drag the wheel is ignored, since OnDrag sets the position from the drag's start and
  // would overwrite the step.
  if (!content || !isActiveAndEnabled() || dragging_) return;
  // Wheel up shows what lies above; on a view that only scrolls sideways it shows the left.
  glm::vec2 move{-wheel.x, -wheel.y};
  if (vertical && !horizontal)
    move = {0.0f, -(wheel.y != 0.0f ? wheel.y : wheel.x)};
  else if (horizontal && !vertical)
    move = {wheel.x != 0.0f ? -wheel.x : wheel.y, 0.0f};
  glm::vec2 position = content->anchoredPosition() + move * scrollSensitivity;
  // Applies to Elastic as well as Clamped, so a wheel step stops at the edge instead of stretching
  // past it.
  if (movementType != MovementType::Unrestricted)
    position += CalculateOffset(position - content->anchoredPosition());
  velocity = {0.0f, 0.0f};
  SetContentPosition(position);
}

void ScrollRect::OnBeginDrag(glm::vec2 pressScreen) {
  ValidateRefs();
  if (!content || !isActiveAndEnabled()) return;
  if (!PointerInContentSpace(pressScreen, pointerStart_)) return;
  contentStart_ = content->anchoredPosition();
  // LateUpdate measures speed from this value; a stale one would count earlier movement as part of
  // the drag.
  previousPosition_ = contentStart_;
  velocity = {0.0f, 0.0f};
  dragging_ = true;
}

void ScrollRect::OnDrag(glm::vec2 screen, glm::vec2) {
  ValidateRefs();
  if (!dragging_ || !content) return;
  glm::vec2 pointer;
  if (!PointerInContentSpace(screen, pointer)) return;
  // Measured from the start of the drag, not summed from the per-event deltas, so a skipped event
  // or rounding leaves no drift.
  glm::vec2 position = contentStart_ + (pointer - pointerStart_);
  glm::vec2 current = content->anchoredPosition();
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  // Adding the offset brings the content back to the edge, where Clamped leaves it. Elastic then
  // lets part of the pull through: 100 past the low edge of a view 1000 long gives offset -100 and
  // ends about 52 past it.
  glm::vec2 offset = CalculateOffset(position - current);
  position += offset;
  if (movementType == MovementType::Elastic) {
    Bounds v = ViewBounds();
    for (int i = 0; i < 2; ++i)
      if (offset[i] != 0.0f) position[i] -= RubberDelta(offset[i], v.size()[i]);
  }
  SetContentPosition(position);
}

// The velocity gathered during the drag is kept, and LateUpdate carries on with it.
void ScrollRect::OnEndDrag(glm::vec2) { dragging_ = false; }
void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity = {0.0f, 0.0f};
}

void ScrollRect::LateUpdate() {
  ValidateRefs();
  if (!content) return;
  float dt = Time::unscaledDeltaTime;
  // The drag branch below divides by dt.
  if (dt <= 0.0f) return;
  glm::vec2 position = content->anchoredPosition();
  if (!dragging_) {
    glm::vec2 offset = CalculateOffset({0.0f, 0.0f});
    if (offset != glm::vec2(0.0f) || velocity != glm::vec2(0.0f)) {
      for (int i = 0; i < 2; ++i) {
        if (movementType == MovementType::Elastic && offset[i] != 0.0f) {
          float speed = velocity[i];
          position[i] = SmoothDamp(position[i], position[i] + offset[i], speed, elasticity, dt);
          if (std::abs(speed) < 1.0f) speed = 0.0f;
          velocity[i] = speed;
        } else if (inertia) {
          // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a speed
          // of 1000 is 135 after one second, however many frames that took. Below 1 unit per
          // second it stops.
          velocity[i] *= std::pow(decelerationRate, dt);
          if (std::abs(velocity[i]) < 1.0f) velocity[i] = 0.0f;
          position[i] += velocity[i] * dt;
        } else {
          velocity[i] = 0.0f;
        }
      }
      if (movementType == MovementType::Clamped)
        position += CalculateOffset(position - content->anchoredPosition());
      SetContentPosition(position);
      // Read back because SetContentPosition may have held a locked axis in place.
      position = content->anchoredPosition();
    }
  } else if (inertia) {
    // Blends the frame's speed in gradually, 20% of the difference at dt 0.02. A pointer held
    // still feeds in zeros, so pausing before letting go fades the glide.
    glm::vec2 v = (position - previousPosition_) / dt;
    velocity += (v - velocity) * std::min(1.0f, dt * 10.0f);
  }
  previousPosition_ = position;
}

}  // namespace kh
