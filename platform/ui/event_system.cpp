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
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_lookup.h"
#include "platform/ui/widgets.h"

namespace kh {

namespace {

// Whether the screen point falls in the rectangle r drawn with this world matrix. Overlay
// canvases are seen straight along z, so the test is a 2D one on the projected parallelogram;
// through a camera the ray meets the rectangle's plane.
bool InRect(const glm::mat4& world, const Rect& r, glm::vec2 screen, const Camera* cam) {
  if (!cam) {
    glm::vec2 c0 = glm::vec2(world * glm::vec4(r.x, r.y, 0.0f, 1.0f));
    // Solves d = u*e1 + v*e2 by Cramer's rule, so rotated and skewed rectangles work too. With a
    // scale of 2 and r = (-50, -20, 100, 40), c0 is (-100, -40), e1 (200, 0), e2 (0, 80) and det
    // 16000; the point (0, 0) gives u = v = 0.5, a hit.
    glm::vec2 e1 = glm::vec2(world[0]) * r.width, e2 = glm::vec2(world[1]) * r.height;
    float det = e1.x * e2.y - e1.y * e2.x;
    // An empty or flattened rectangle has no area to hit, and the divisions below need a nonzero
    // det.
    if (std::abs(det) < 1e-12f) return false;
    glm::vec2 d = screen - c0;
    float u = (d.x * e2.y - d.y * e2.x) / det;
    float v = (e1.x * d.y - e1.y * d.x) / det;
    const float eps = 1e-6f;
    return u >= -eps && u <= 1.0f + eps && v >= -eps && v <= 1.0f + eps;
  }
  glm::vec3 origin(world[3]);
  glm::vec3 normal = glm::cross(glm::vec3(world[0]), glm::vec3(world[1]));
  if (glm::dot(normal, normal) < 1e-20f) return false;
  Ray ray = cam->ScreenPointToRay(screen);
  float denom = glm::dot(normal, ray.direction);
  // Measured against the normal's length, so the canvas scale doesn't change which rays count as
  // parallel to the plane.
  if (std::abs(denom) < 1e-12f * glm::length(normal)) return false;
  float t = glm::dot(normal, origin - ray.origin) / denom;
  // The plane lies behind the ray's start.
  if (t < 0.0f) return false;
  // Back in local space the rectangle is axis-aligned, so x and y alone decide.
  glm::vec4 p = glm::inverse(world) * glm::vec4(ray.origin + ray.direction * t, 1.0f);
  return r.Contains({p.x, p.y});
}

struct Hit {
  Graphic* graphic;
  int order;  // sortingOrder of the canvas that sorts it
  int visit;  // drawing order: later is on top
};

// Walks one canvas tree in drawing order, carrying the world matrix, the parent's rectangle and
// the canvas-group gate down, and skipping whatever a mask clips away.
struct HitWalk {
  glm::vec2 screen;
  const Camera* cam;
  std::vector<Hit>& hits;
  int visit = 0;

  // blocks and order are passed by value: what a group or nested canvas changes here reaches this
  // object and its subtree, not its siblings.
  void Visit(const Transform& t, const glm::mat4& parentWorld, const Rect& parentRect, bool blocks,
             int order) {
    const GameObject* o = t.gameObject();
    if (!o->activeSelf() || o->pendingDestroy()) return;
    glm::mat4 world = parentWorld * t.localMatrix();
    RectTransform* rt = nullptr;
    bool masked = false, groupHere = false, groupBlocks = true, ignoreParents = false;
    // The limit of four is tied to the key here * 4 + i below: the second graphic of object 3 gets
    // 13, still under object 4's first at 16. A larger array needs the same larger factor, or keys
    // of neighbouring objects overlap.
    Graphic* graphics[4];
    int graphicCount = 0;
    for (const auto& c : o->components()) {
      Component* p = c.get();
      if (!*p->lifeToken()) continue;
      if (ui_lookup::IsExactly<RectTransform>(p)) {
        rt = static_cast<RectTransform*>(p);
      } else if (ui_lookup::IsExactly<Mask>(p)) {
        masked = masked || p->enabled();
      } else if (ui_lookup::IsExactly<CanvasGroup>(p)) {
        auto* g = static_cast<CanvasGroup*>(p);
        if (!g->enabled()) continue;
        groupHere = true;
        groupBlocks = groupBlocks && g->blocksRaycasts;
        ignoreParents = ignoreParents || g->ignoreParentGroups;
      } else if (ui_lookup::IsExactly<Canvas>(p)) {
        auto* nested = static_cast<Canvas*>(p);
        // Hits are recorded after this loop, so the new order also covers graphics listed before
        // the canvas on the same object.
        if (nested->overrideSorting && nested->enabled()) order = nested->sortingOrder;
      } else if (ui_lookup::IsExactly<Image>(p) || ui_lookup::IsExactly<Label>(p)) {
        if (graphicCount < 4) graphics[graphicCount++] = static_cast<Graphic*>(p);
      } else if (!ui_lookup::IsExactly<LayoutElement>(p) && !ui_lookup::IsExactly<Button>(p)) {
        // Only types that none of the exact checks recognised pay for a dynamic_cast.
        if (auto* g = dynamic_cast<Graphic*>(p))
          if (graphicCount < 4) graphics[graphicCount++] = g;
      }
    }
    // An object without an enabled group passes the inherited gate on; a group that ignores its
    // parents replaces it, even when it was closed.
    if (groupHere) blocks = ignoreParents ? groupBlocks : (blocks && groupBlocks);
    Rect mine = rt ? rt->RectUnder(parentRect) : Rect{};
    // A mask clips its own graphics as well as its children, so the whole subtree ends here.
    // Without a RectTransform there is nothing to clip against.
    if (masked && rt && !InRect(world, mine, screen, cam)) return;
    // Numbered before the children are visited, which puts them above their parent.
    int here = visit++;
    if (rt && blocks) {
      bool inside = false, tested = false;
      for (int i = 0; i < graphicCount; ++i) {
        Graphic* g = graphics[i];
        if (!g->enabled() || !g->raycastTarget) continue;
        if (!tested) {
          inside = InRect(world, mine, screen, cam);
          tested = true;
        }
        if (inside) hits.push_back({g, order, here * 4 + i});
      }
    }
    // Children are visited even when blocks is false, since a group further down may ignore its
    // parents and open the gate again.
    for (const Transform* child : t.children()) Visit(*child, world, mine, blocks, order);
  }
};

// Accepts null and gives null for an inactive component, so callers can pass a stored reference
// straight in and test only the result.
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

// Whatever this returns is a ScrollRect; the cast in Process depends on that.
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

EventSystem* EventSystem::current() { return enabled_.empty() ? nullptr : enabled_.back(); }

void EventSystem::OnEnable() {
  // Enabling again moves the system to the back without a duplicate, and current() takes the back.
  enabled_.erase(std::remove(enabled_.begin(), enabled_.end(), this), enabled_.end());
  enabled_.push_back(this);
}

void EventSystem::OnDisable() {
  // A handler still holding the pointer hears its end of drag and pointer up, but no click.
  Cancel();
  enabled_.erase(std::remove(enabled_.begin(), enabled_.end(), this), enabled_.end());
}

std::vector<Graphic*> EventSystem::RaycastAll(glm::vec2 screen) const {
  std::vector<Canvas*> roots;
  // Nested canvases are left out because their root's walk reaches them; listing them would report
  // their graphics twice.
  for (Canvas* c : Canvas::all())
    if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
  // Canvases draw by sortingOrder alone (overlays included), then in creation order.
  std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->gameObject()->id() < b->gameObject()->id();
  });
  std::vector<Hit> hits;
  int visit = 0;
  for (Canvas* root : roots) {
    const Transform& t = root->transform();
    const Transform* parent = t.parent();
    // The walk starts at the canvas itself, so the matrix, rectangle and group gate of whatever
    // lies above it are supplied here.
    glm::mat4 parentWorld = parent ? parent->localToWorldMatrix() : glm::mat4(1.0f);
    RectTransform* parentRect =
        parent ? ui_lookup::Exact<RectTransform>(parent->gameObject()) : nullptr;
    bool blocks = !parent || CanvasGroup::StateAt(parent->gameObject()).blocksRaycasts;
    HitWalk walk{screen, root->eventCamera(), hits, visit};
    walk.Visit(t, parentWorld, parentRect ? parentRect->rect() : Rect{}, blocks,
               root->sortingOrder);
    // Numbering runs on across roots, so of two canvases with equal sortingOrder the later one's
    // graphics have higher numbers and come first in the result.
    visit = walk.visit;
  }
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    if (a.order != b.order) return a.order > b.order;
    return a.visit > b.visit;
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
  // A press that landed on UI this frame still counts, even if its handler has since closed that
  // UI.
  if (uiPressFrame_ == Time::frameCount && uiPressPointer_ == (pointerId < 0 ? -1 : pointerId))
    return true;
  glm::vec2 position;
  if (pointerId < 0) {
    glm::vec3 m = Input::mousePosition();
    position = {m.x, m.y};
  } else {
    const Touch* t = FindTouch(pointerId);
    if (!t) return false;
    position = t->position;
  }
  // Not cached: the UI may change between two questions in one frame (a panel opening).
  return !RaycastAll(position).empty();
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
  if (top) {
    uiPressFrame_ = Time::frameCount;
    uiPressPointer_ = touch ? fingerId : -1;
  }
  Component* press = FindHandler(top);
  Component* drag = FindScrollRect(top);
  p.press = press;
  p.drag = drag ? drag : press;
  // Stored before any handler runs, so a handler that disables this system lets Cancel see the
  // complete press.
  pointer_ = p;
  if (PointerHandler* h = HandlerOf(press)) h->OnPointerDown(screen);
  // The scroll view above learns of the press too, so a flick in progress stops under it.
  if (drag && drag != press)
    if (PointerHandler* h = HandlerOf(pointer_.drag.get())) h->OnPointerDown(screen);
}

void EventSystem::Move(glm::vec2 screen) {
  Pointer& p = pointer_;
  if (!p.down) return;
  // Dragging starts past the threshold and lasts until release, even if the pointer returns to
  // where it began.
  if (!p.dragging && glm::distance(screen, p.pressPosition) > dragThreshold) {
    p.dragging = true;
    p.clickEligible = false;
    // A press that turns into a scroll lets go of the button it started on.
    if (p.press && p.press.get() != p.drag.get()) {
      if (PointerHandler* h = HandlerOf(p.press.get())) h->OnPointerUp(screen);
      p.press.reset();
    }
    // With a threshold of 10, a press at (100, 100) moved to (100, 104) and then (100, 115) begins
    // its drag at (100, 100), and the first OnDrag carries (0, 11), the step since the last
    // position.
    if (PointerHandler* h = HandlerOf(p.drag.get())) h->OnBeginDrag(p.pressPosition);
  }
  if (p.dragging && screen != p.lastPosition)
    if (PointerHandler* h = HandlerOf(pointer_.drag.get()))
      h->OnDrag(screen, screen - pointer_.lastPosition);
  pointer_.lastPosition = screen;
}

void EventSystem::Release(glm::vec2 screen) {
  if (!pointer_.down) return;
  // Applies the final position first, so a quick flick that ends within one frame becomes a drag
  // and not a click.
  Move(screen);
  Pointer p = pointer_;
  // Cleared before the handlers are called: if one of them disables this system, Cancel finds
  // nothing down and sends no second release.
  pointer_ = Pointer{};
  if (p.dragging)
    if (PointerHandler* h = HandlerOf(p.drag.get())) h->OnEndDrag(screen);
  Component* press = p.press.get();
  if (!press) return;
  if (PointerHandler* h = HandlerOf(press)) h->OnPointerUp(screen);
  // The press is tested again because OnPointerUp may have done away with its handler.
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

  // A tracked pointer is followed alone until it is released; other fingers and new presses are
  // not looked at meanwhile.
  if (pointer_.down && pointer_.touch) {
    if (const Touch* t = FindTouch(pointer_.fingerId)) {
      if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled)
        Release(t->position);
      else
        Move(t->position);
    } else {
      // The finger vanished without an Ended phase, so it is released where it was last seen.
      Release(pointer_.lastPosition);
    }
  } else if (pointer_.down) {
    glm::vec2 m(Input::mousePosition());
    // The second test catches a button that went up and down again within one frame and so still
    // reads as held.
    if (!Input::GetMouseButton(0) || Input::GetMouseButtonUp(0))
      Release(m);
    else
      Move(m);
  } else if (!touches.empty()) {
    for (const Touch& t : touches) {
      bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
      // A finger first seen already ended is a whole tap. One that was down last frame, perhaps
      // beside the tracked finger, is not new, so its lifting presses nothing.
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
  // Updated whichever branch ran, so fingers ignored during a press are still known afterwards.
  fingersLastFrame_ = std::move(seen);

  glm::vec2 wheel = Input::mouseScrollDelta();
  if (wheel != glm::vec2(0.0f) && !pointer_.down) {
    glm::vec2 m(Input::mousePosition());
    if (auto* scroll = static_cast<ScrollRect*>(FindScrollRect(RaycastTop(m))))
      scroll->Scroll(wheel);
  }
}

}  // namespace kh
