// Rectangle placement: localPosition is the truth the Transform holds; anchoredPosition is kept
// alongside so that an element keeps its offset from its anchors when its parent is resized.
#include "platform/ui/rect_transform.h"

#include <glm/geometric.hpp>
#include <unordered_set>

#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_lookup.h"

namespace kh {

namespace {
// Turns anchors, pivot, size and anchored offset into a Transform's localPosition, and maps screen
// points onto the rectangle's plane. Setters end in Place, which writes the position, records what
// it was computed from and goes on to the children if the rectangle changed. Other code may write
// localPosition directly, so the offset is recovered by comparing it with the last written value.
// That recovery must come before anchors, pivot or parent rectangle are replaced, since it is
// measured against the old ones.
bool SameRect(const Rect& a, const Rect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
glm::vec2 XY(const glm::vec3& v) { return {v.x, v.y}; }
}  // namespace

namespace {
std::unordered_set<const RectTransform*>& Live() {
  static std::unordered_set<const RectTransform*> live;
  return live;
}
}  // namespace

RectTransform::RectTransform() { Live().insert(this); }
RectTransform::~RectTransform() { Live().erase(this); }
// Compares addresses without dereferencing, so a pointer to a destroyed rectangle may be passed.
bool RectTransform::IsAlive(const RectTransform* rect) { return rect && Live().count(rect) > 0; }

void RectTransform::Awake() {
  // A parent's Place or a setter may have run first; its placement is then kept.
  if (!placed_) {
    Capture();
    Place(ParentRect(), true, Rect{});
  }
}

RectTransform* RectTransform::parentRect() const {
  Transform* p = transform().parent();
  // Looks at the direct parent alone: a plain Transform in between ends the chain, and ParentRect
  // gives a default Rect.
  return p ? ui_lookup::Exact<RectTransform>(p->gameObject()) : nullptr;
}

Canvas* RectTransform::canvas() const { return ui_lookup::InParent<Canvas>(gameObject()); }

Rect RectTransform::ParentRect() const {
  RectTransform* p = parentRect();
  return p ? p->rect() : Rect{};
}

// The result is relative to the element's own pivot. In a parent 400 wide, anchors 0 to 1 with a
// size delta of -20 give a width of 380, and a pivot of 0.5 puts x at -190.
Rect RectTransform::RectUnder(const Rect& parent) const {
  glm::vec2 size = parent.size() * (anchorMax_ - anchorMin_) + sizeDelta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// The point in the parent's space that the offset counts from. For a parent spanning -200 to 200
// with anchors 0 and 1, a pivot of 0.25 gives -200 + 400 * 0.25 = -100.
glm::vec2 RectTransform::AnchorReference(const Rect& parent) const {
  glm::vec2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
  return parent.min() + parent.size() * anchor;
}

// Climbs the parent chain on each call, which is why Place hands rectangles down instead.
Rect RectTransform::rect() const { return RectUnder(ParentRect()); }

// For such a canvas Place leaves localPosition alone and just notes its value.
bool RectTransform::DrivenByCanvas() const {
  Canvas* c = ui_lookup::Exact<Canvas>(gameObject());
  return c && c->renderMode != RenderMode::WorldSpace && c->isRootCanvas();
}

glm::vec2 RectTransform::anchoredPosition() const {
  glm::vec2 lp = XY(transform().localPosition);
  // A fresh element sits at its anchors, unless its Transform was placed before it was.
  if (!placed_ && lp == glm::vec2(0.0f)) return anchoredPosition_;
  // Never placed, or moved to another parent: the recorded rectangle does not apply, so the offset
  // is measured in the current parent.
  if (!placed_ || transform().parent() != placedParent_) return lp - AnchorReference(ParentRect());
  // Moved from outside since the last Place. With a reference of 100 and an offset of 20, 120 was
  // written; a localPosition of 150 now reads as offset 50. The old parent rectangle is used
  // because the move was made under it.
  if (lp != written_) return lp - AnchorReference(placedParentRect_);
  return anchoredPosition_;
}

void RectTransform::Capture() { anchoredPosition_ = anchoredPosition(); }

void RectTransform::Place(const Rect& parentRect, bool forceChildren, const Rect& before) {
  if (!DrivenByCanvas()) {
    glm::vec2 lp = AnchorReference(parentRect) + anchoredPosition_;
    transform().localPosition.x = lp.x;
    transform().localPosition.y = lp.y;
    written_ = lp;
  } else {
    written_ = XY(transform().localPosition);
  }
  // Recorded ahead of the early return below, so later comparisons are right even when the
  // children need no visit.
  placed_ = true;
  placedParent_ = transform().parent();
  placedParentRect_ = parentRect;
  Rect mine = RectUnder(parentRect);
  // Children depend on this rectangle and not on where it sits, so an unchanged one ends the
  // descent.
  if (!forceChildren && SameRect(before, mine)) return;
  for (Transform* child : transform().children()) {
    if (auto* rt = ui_lookup::Exact<RectTransform>(child->gameObject())) {
      // The child's own values are unchanged, so its old rectangle is the one it was placed by.
      Rect childBefore = rt->RectUnder(rt->placedParentRect_);
      // Read before Place sets placed_: an unplaced child has no meaningful old rectangle, so its
      // own children must be visited regardless.
      bool childForce = !rt->placed_;
      // Keeps a move made directly on the child's Transform, which Place would otherwise
      // overwrite.
      rt->Capture();
      rt->Place(mine, childForce, childBefore);
    }
  }
}

void RectTransform::Refresh() {
  Capture();
  Place(ParentRect(), true, Rect{});  // the children too, even when this rectangle kept its size
}

void RectTransform::Set(glm::vec2 aMin, glm::vec2 aMax, glm::vec2 size, glm::vec2 position,
                        const Rect* parentRect) {
  glm::vec2 current = anchoredPosition();
  if (placed_ && aMin == anchorMin_ && aMax == anchorMax_ && size == sizeDelta_ &&
      position == current && transform().parent() == placedParent_)
    return;
  bool force = !placed_;
  // Taken before the fields change, so Place can tell whether the rectangle really did.
  Rect before = RectUnder(placedParentRect_);
  anchorMin_ = aMin;
  anchorMax_ = aMax;
  sizeDelta_ = size;
  anchoredPosition_ = position;
  Place(parentRect ? *parentRect : ParentRect(), force, before);
}

void RectTransform::SetAnchorMin(glm::vec2 v) {
  // Passes anchoredPosition() and not the stored field, so a direct move of the Transform survives
  // the change.
  Set(v, anchorMax_, sizeDelta_, anchoredPosition());
}
void RectTransform::SetAnchorMax(glm::vec2 v) {
  Set(anchorMin_, v, sizeDelta_, anchoredPosition());
}
void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
  Set(min, max, sizeDelta_, anchoredPosition());
}
void RectTransform::SetSizeDelta(glm::vec2 v) {
  Set(anchorMin_, anchorMax_, v, anchoredPosition());
}
void RectTransform::SetAnchoredPosition(glm::vec2 v) { Set(anchorMin_, anchorMax_, sizeDelta_, v); }

void RectTransform::SetPivot(glm::vec2 v) {
  if (placed_ && v == pivot_) return;
  // Must precede the new pivot, because the anchor reference depends on it.
  Capture();
  pivot_ = v;
  Place(ParentRect(), true, Rect{});  // the rectangle moved around its pivot: so do the children
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  int i = axis == Axis::Horizontal ? 0 : 1;
  Rect parent = ParentRect();
  glm::vec2 delta = sizeDelta_;
  // Solves RectUnder for the delta: 300 wanted in a parent 400 wide with anchors 0 to 1 gives
  // -100. With equal anchors the delta is the size itself.
  delta[i] = size - parent.size()[i] * (anchorMax_[i] - anchorMin_[i]);
  Set(anchorMin_, anchorMax_, delta, anchoredPosition());
}

void RectTransform::GetWorldCorners(glm::vec3 out[4]) const {
  Rect r = rect();
  glm::mat4 m = transform().localToWorldMatrix();
  // Bottom-left, top-left, top-right, bottom-right, with y up.
  const glm::vec2 local[4] = {
      {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
  for (int i = 0; i < 4; ++i) out[i] = glm::vec3(m * glm::vec4(local[i], 0.0f, 1.0f));
}

// --- screen conversions --------------------------------------------------------------------

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect,
                                                              glm::vec2 screen, const Camera* cam,
                                                              glm::vec3& world) {
  if (!rect) return false;
  glm::mat4 m = rect->transform().localToWorldMatrix();
  glm::vec3 origin = glm::vec3(m * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
  // A w of 0 transforms a direction, leaving out the translation.
  glm::vec3 ax = glm::vec3(m * glm::vec4(1.0f, 0.0f, 0.0f, 0.0f));
  glm::vec3 ay = glm::vec3(m * glm::vec4(0.0f, 1.0f, 0.0f, 0.0f));
  glm::vec3 normal = glm::cross(ax, ay);
  if (glm::dot(normal, normal) < 1e-20f) return false;  // collapsed to a line: no plane
  glm::vec3 rayOrigin, rayDir;
  if (cam) {
    Ray ray = cam->ScreenPointToRay(screen);
    rayOrigin = ray.origin;
    rayDir = ray.direction;
  } else {
    // Without a camera, world units are screen pixels seen straight along +z.
    rayOrigin = {screen.x, screen.y, 0.0f};
    rayDir = {0.0f, 0.0f, 1.0f};
  }
  float denom = glm::dot(normal, rayDir);
  // The ray runs along the plane. The limit scales with the normal's length because the normal is
  // not normalised.
  if (std::abs(denom) < 1e-12f * glm::length(normal)) return false;
  // Solves for the point on the ray whose offset from origin is perpendicular to the normal: a
  // plane at z = 5 and a ray from z = 0 along +z give t = 5.
  float t = glm::dot(normal, origin - rayOrigin) / denom;
  // Without a camera a negative t is accepted, so a rectangle at negative z can still be hit.
  if (cam && t < 0.0f) return false;  // the plane is behind the camera
  world = rayOrigin + rayDir * t;
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect,
                                                              glm::vec2 screen, const Camera* cam,
                                                              glm::vec2& local) {
  glm::vec3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screen, cam, world)) return false;
  glm::vec3 p = rect->transform().InverseTransformPoint(world);
  local = {p.x, p.y};
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, glm::vec2 screen,
                                                        const Camera* cam) {
  glm::vec2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screen, cam, local)) return false;
  // Both the point and rect() are relative to the pivot, so they compare directly, rotated or
  // scaled rectangles included.
  return rect->rect().Contains(local);
}

glm::vec2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, glm::vec3 world) {
  // Same convention as the ray above: without a camera, world units are screen pixels.
  if (!cam) return {world.x, world.y};
  glm::vec3 s = cam->WorldToScreenPoint(world);
  return {s.x, s.y};
}

}  // namespace kh
