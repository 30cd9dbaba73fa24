// Hit testing against every registered graphic, and the pointer state machine that turns the
// frame's input into presses, clicks and drags. The first finger (or the mouse) drives it.
#include "platform/ui/event_system.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"

namespace kh {

namespace {

// Local point of the screen point on the rectangle's plane; one matrix walk for both ways.
bool LocalPoint(const RectTransform* rt, glm::vec2 screen, const Camera* cam, glm::vec2& local) {
  glm::mat4 m = rt->transform().localToWorldMatrix();
  glm::vec3 origin(m[3]);
  glm::vec3 normal = glm::cross(glm::vec3(m[0]), glm::vec3(m[1]));
  if (glm::dot(normal, normal) < 1e-20f) return false;
  glm::vec3 ro, rd;
  if (cam) {
    Ray ray = cam->ScreenPointToRay(screen);
    ro = ray.origin;
    rd = ray.direction;
  } else {
    ro = {screen.x, screen.y, 0.0f};
    rd = {0.0f, 0.0f, 1.0f};
  }
  float denom = glm::dot(normal, rd);
  if (std::abs(denom) < 1e-12f * glm::length(normal)) return false;
  float t = glm::dot(normal, origin - ro) / denom;
  if (cam && t < 0.0f) return false;
  glm::vec4 p = glm::inverse(m) * glm::vec4(ro + rd * t, 1.0f);
  local = {p.x, p.y};
  return true;
}

bool Contains(const RectTransform* rt, glm::vec2 screen, const Camera* cam) {
  glm::vec2 local;
  return LocalPoint(rt, screen, cam, local) && rt->rect().Contains(local);
}

// Inside every enabled mask above (the graphic's own object included).
bool InsideMasks(const GameObject* o, glm::vec2 screen, const Camera* cam) {
  for (const Transform* t = &o->transform(); t; t = t->parent()) {
    auto* mask = t->gameObject()->GetComponent<Mask>();
    if (!mask || !mask->enabled()) continue;
    auto* rt = t->gameObject()->GetComponent<RectTransform>();
    if (rt && !Contains(rt, screen, cam)) return false;
  }
  return true;
}

struct Hit {
  Graphic* graphic;
  int order;
  std::vector<std::uint64_t> path;  // root object id, then sibling indices: later is on top
};

std::vector<std::uint64_t> DrawPath(const GameObject* o) {
  std::vector<std::uint64_t> path;
  const Transform* t = &o->transform();
  for (; t->parent(); t = t->parent()) path.push_back(std::uint64_t(t->GetSiblingIndex()));
  path.push_back(t->gameObject()->id());
  std::reverse(path.begin(), path.end());
  return path;
}

PointerHandler* HandlerOf(Component* c) {
  if (!c || !c->isActiveAndEnabled()) return nullptr;
  return dynamic_cast<PointerHandler*>(c);
}

// The nearest enabled pointer handler on the object or above it.
Component* FindHandler(GameObject* start) {
  for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent())
    for (auto& c : t->gameObject()->components())
      if (HandlerOf(c.get())) return c.get();
  return nullptr;
}

Component* FindScrollRect(GameObject* start) {
  for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent())
    for (auto* s : t->gameObject()->GetComponents<ScrollRect>())
      if (s->isActiveAndEnabled()) return s;
  return nullptr;
}

const Touch* FindTouch(int fingerId) {
  for (const Touch& t : Input::touches())
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

}  // namespace

EventSystem* EventSystem::current() { return current_; }

void EventSystem::OnEnable() { current_ = this; }

void EventSystem::OnDisable() {
  Cancel();
  if (current_ == this) current_ = nullptr;
}

std::vector<Graphic*> EventSystem::RaycastAll(glm::vec2 screen) const {
  std::vector<Hit> hits;
  for (Graphic* g : Graphic::all()) {
    if (!g->raycastTarget || !g->isActiveAndEnabled() || g->gameObject()->pendingDestroy()) continue;
    RectTransform* rt = g->rectTransform();
    Canvas* canvas = rt ? g->canvas() : nullptr;
    if (!canvas || !canvas->isActiveAndEnabled()) continue;
    const Camera* cam = canvas->eventCamera();
    if (!Contains(rt, screen, cam)) continue;
    if (!CanvasGroup::StateAt(g->gameObject()).blocksRaycasts) continue;
    if (!InsideMasks(g->gameObject(), screen, cam)) continue;
    hits.push_back({g, canvas->sortingCanvas()->sortingOrder, DrawPath(g->gameObject())});
  }
  // Canvases draw by sortingOrder alone (overlays included), so hits follow the same order.
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    if (a.order != b.order) return a.order > b.order;
    return a.path > b.path;
  });
  std::vector<Graphic*> out;
  out.reserve(hits.size());
  for (const Hit& h : hits) out.push_back(h.graphic);
  return out;
}

GameObject* EventSystem::RaycastTop(glm::vec2 screen) const {
  std::vector<Graphic*> hits = RaycastAll(screen);
  return hits.empty() ? nullptr : hits.front()->gameObject();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  glm::vec2 position;
  if (pointerId < 0) {
    glm::vec3 m = Input::mousePosition();
    position = {m.x, m.y};
  } else {
    const Touch* t = FindTouch(pointerId);
    if (!t) return false;
    position = t->position;
  }
  OverCache& c = overCache_;
  if (c.frame == Time::frameCount && c.pointerId == pointerId && c.position == position) return c.over;
  c = {Time::frameCount, pointerId, position, !RaycastAll(position).empty()};
  return c.over;
}

// --- pointer state machine -------------------------------------------------------------

void EventSystem::Press(glm::vec2 screen, bool touch, int fingerId) {
  Pointer p;
  p.down = true;
  p.touch = touch;
  p.fingerId = fingerId;
  p.pressPosition = p.lastPosition = screen;
  p.clickEligible = true;
  GameObject* top = RaycastTop(screen);
  Component* press = FindHandler(top);
  Component* drag = FindScrollRect(top);
  p.press = press;
  p.drag = drag ? drag : press;
  pointer_ = p;
  if (PointerHandler* h = HandlerOf(press)) h->OnPointerDown(screen);
  // The scroll view above learns of the press too, so a flick in progress stops under it.
  if (drag && drag != press)
    if (PointerHandler* h = HandlerOf(pointer_.drag.get())) h->OnPointerDown(screen);
}

void EventSystem::Move(glm::vec2 screen) {
  Pointer& p = pointer_;
  if (!p.down) return;
  if (!p.dragging && glm::distance(screen, p.pressPosition) > dragThreshold) {
    p.dragging = true;
    p.clickEligible = false;
    // A press that turns into a scroll lets go of the button it started on.
    if (p.press && p.press.get() != p.drag.get()) {
      if (PointerHandler* h = HandlerOf(p.press.get())) h->OnPointerUp(screen);
      p.press.reset();
    }
    if (PointerHandler* h = HandlerOf(p.drag.get())) h->OnBeginDrag(p.pressPosition);
  }
  if (p.dragging && screen != p.lastPosition)
    if (PointerHandler* h = HandlerOf(pointer_.drag.get())) h->OnDrag(screen, screen - pointer_.lastPosition);
  pointer_.lastPosition = screen;
}

void EventSystem::Release(glm::vec2 screen) {
  if (!pointer_.down) return;
  Move(screen);
  Pointer p = pointer_;
  pointer_ = Pointer{};
  if (p.dragging)
    if (PointerHandler* h = HandlerOf(p.drag.get())) h->OnEndDrag(screen);
  Component* press = p.press.get();
  if (!press) return;
  if (PointerHandler* h = HandlerOf(press)) h->OnPointerUp(screen);
  if (!p.clickEligible || !p.press) return;
  // A click needs the release over the same handler the press went to.
  if (FindHandler(RaycastTop(screen)) == p.press.get())
    if (PointerHandler* h = HandlerOf(p.press.get())) h->OnPointerClick(screen);
}

void EventSystem::Cancel() {
  if (!pointer_.down) return;
  Pointer p = pointer_;
  pointer_ = Pointer{};
  if (p.dragging)
    if (PointerHandler* h = HandlerOf(p.drag.get())) h->OnEndDrag(p.lastPosition);
  if (PointerHandler* h = HandlerOf(p.press.get())) h->OnPointerUp(p.lastPosition);
}

void EventSystem::Process() {
  const std::vector<Touch>& touches = Input::touches();
  std::vector<int> seen;
  seen.reserve(touches.size());
  for (const Touch& t : touches) seen.push_back(t.fingerId);

  if (pointer_.down && pointer_.touch) {
    if (const Touch* t = FindTouch(pointer_.fingerId)) {
      if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) Release(t->position);
      else Move(t->position);
    } else {
      Release(pointer_.lastPosition);
    }
  } else if (pointer_.down) {
    glm::vec2 m(Input::mousePosition());
    if (!Input::GetMouseButton(0) || Input::GetMouseButtonUp(0)) Release(m);
    else Move(m);
  } else if (!touches.empty()) {
    for (const Touch& t : touches) {
      bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
      bool isNew = std::find(fingersLastFrame_.begin(), fingersLastFrame_.end(), t.fingerId) ==
                   fingersLastFrame_.end();
      if (t.phase != TouchPhase::Began && !(ended && isNew)) continue;
      Press(t.position, true, t.fingerId);
      if (ended) Release(t.position);  // down and up within one frame: a tap
      break;
    }
  } else if (Input::GetMouseButtonDown(0)) {
    glm::vec2 m(Input::mousePosition());
    Press(m, false, -1);
    if (!Input::GetMouseButton(0)) Release(m);
  }
  fingersLastFrame_ = std::move(seen);
}

}  // namespace kh
