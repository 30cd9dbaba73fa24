// Stacking layout. Sizes are decided width first, then height, so a wrapped label's preferred
// height is measured at the width it will actually get.
#include "platform/ui/layout.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_lookup.h"

namespace kh {

namespace {

// Stacks the children of layout groups and fits rectangles to their content. Enabled groups and
// fitters register here; Run sorts them parents first and applies each one, so a nested group
// fills the rectangle its parent has just given it. Measuring goes down the tree through
// PreferredSize and GroupPreferred, which call each other, while Arrange turns the results into
// sizes and positions and writes them with RectTransform::Set. Widths are settled before heights
// throughout, because the height of wrapped text depends on its width.
std::vector<Component*>& Registry() {
  static std::vector<Component*> r;
  return r;
}
void Register(Component* c) {
  auto& r = Registry();
  // One entry per component, so a group is not laid out twice in a pass.
  if (std::find(r.begin(), r.end(), c) == r.end()) r.push_back(c);
}
void Unregister(Component* c) {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), c), r.end());
}

LayoutElement* ElementOf(const GameObject* o) {
  auto* le = ui_lookup::Exact<LayoutElement>(o);
  // A disabled element counts as none: its sizes and its ignoreLayout flag have no effect.
  return le && le->enabled() ? le : nullptr;
}

struct Kid {
  RectTransform* rt;
  LayoutElement* le;
  Rect rect;  // its current rectangle
};

// Children that take part: active, with a rectangle, not excluded by their layout element.
std::vector<Kid> LayoutChildren(const LayoutGroup& g, const Rect& groupRect) {
  std::vector<Kid> kids;
  for (Transform* t : g.transform().children()) {
    GameObject* o = t->gameObject();
    if (!o->activeSelf() || o->pendingDestroy()) continue;
    auto* rt = ui_lookup::Exact<RectTransform>(o);
    if (!rt) continue;
    LayoutElement* le = ElementOf(o);
    if (le && le->ignoreLayout) continue;
    // Worked out from the rectangle passed in, which saves each child a climb up its parents.
    kids.push_back({rt, le, rt->RectUnder(groupRect)});
  }
  // Reversing the list is enough: Arrange places in list order, and the sums and maxima of
  // GroupPreferred do not depend on it.
  if (g.reverseArrangement) std::reverse(kids.begin(), kids.end());
  return kids;
}

LayoutGroup* GroupOf(const GameObject* o) {
  LayoutGroup* g = ui_lookup::Exact<VerticalLayoutGroup>(o);
  if (!g) g = ui_lookup::Exact<HorizontalLayoutGroup>(o);
  // With null for a disabled group, PreferredSize falls back to the current rectangle.
  return g && g->enabled() ? g : nullptr;
}

// Declared early because PreferredSize and GroupPreferred are mutually recursive, one level of
// children per round.
float GroupPreferred(const LayoutGroup& g, const Rect& groupRect, int dim, float ownWidth);

float Flexible(const LayoutElement* le, int dim) {
  if (!le) return 0.0f;
  float f = dim == 0 ? le->flexibleWidth : le->flexibleHeight;
  // Unset (-1) and zero both mean no share, so the weights summed in Arrange cannot be negative.
  return f > 0.0f ? f : 0.0f;
}

// Preferred size of an element along dim (0 width, 1 height; heights at the given width):
// its layout element, else its label, else its layout group, else its current size.
float PreferredSize(const Kid& k, int dim, float width) {
  const RectTransform* rt = k.rt;
  const LayoutElement* le = k.le;
  float minimum = 0.0f;
  if (le) {
    float pref = dim == 0 ? le->preferredWidth : le->preferredHeight;
    float mn = dim == 0 ? le->minWidth : le->minHeight;
    minimum = std::max(0.0f, mn);
    // A preferred size of 0 counts as set. Preferred 50 with minimum 80 gives 80; a negative
    // preferred size falls through to the content, still raised to the minimum.
    if (pref >= 0.0f) return std::max(pref, minimum);
  }
  const GameObject* o = rt->gameObject();
  if (auto* label = ui_lookup::Exact<Label>(o))
    return std::max(minimum, dim == 0 ? label->preferredWidth() : label->PreferredHeightAt(width));
  if (LayoutGroup* g = GroupOf(o)) return std::max(minimum, GroupPreferred(*g, k.rect, dim, width));
  return std::max(minimum, dim == 0 ? k.rect.width : k.rect.height);
}

struct Padding {
  float start[2], end[2];  // per dim: left/right, top/bottom
};
Padding PaddingOf(const LayoutGroup& g) {
  // The vec4 runs left, right, top, bottom, so x and z are the starts and y and w the ends.
  return {{g.padding.x, g.padding.z}, {g.padding.y, g.padding.w}};
}

// Width the group gives a child (the cross size of a vertical group, or a child's own
// preferred width in a horizontal one before flexible space is shared out).
float ChildWidth(const LayoutGroup& g, const Kid& k, float innerWidth) {
  // These cases must match the cross-axis widths Arrange hands out, or text heights would be
  // measured at a width the child does not get.
  if (!g.childControlWidth) return k.rect.width;
  if (g.axis() == 1) {
    if (g.childForceExpandWidth || Flexible(k.le, 0) > 0.0f) return innerWidth;
    return std::min(PreferredSize(k, 0, 0.0f), innerWidth);
  }
  return PreferredSize(k, 0, 0.0f);
}

// Adds sizes along the stacking axis and takes the largest across it. A vertical group with
// children 30 and 50 high, spacing 10 and padding 5 at top and bottom needs 30 + 50 + 10 + 10 =
// 100. ownWidth matters for heights alone, so callers asking for a width pass 0.
float GroupPreferred(const LayoutGroup& g, const Rect& groupRect, int dim, float ownWidth) {
  Padding p = PaddingOf(g);
  std::vector<Kid> kids = LayoutChildren(g, groupRect);
  float innerWidth = ownWidth - p.start[0] - p.end[0];
  float total = 0.0f;
  for (const Kid& k : kids) {
    float size =
        dim == 0 ? PreferredSize(k, 0, 0.0f) : PreferredSize(k, 1, ChildWidth(g, k, innerWidth));
    if (dim == g.axis())
      total += size;
    else
      total = std::max(total, size);
  }
  // The count is unsigned, so the test also keeps an empty group from wrapping around to a huge
  // gap count.
  if (dim == g.axis() && kids.size() > 1) total += g.spacing * float(kids.size() - 1);
  return total + p.start[dim] + p.end[dim];
}

void Arrange(LayoutGroup& g) {
  auto* self = ui_lookup::Exact<RectTransform>(g.gameObject());
  if (!self) return;
  const int along = g.axis(), cross = 1 - along;
  Rect r = self->rect();
  Padding p = PaddingOf(g);
  glm::vec2 inner{r.width - p.start[0] - p.end[0], r.height - p.start[1] - p.end[1]};
  const bool control[2] = {g.childControlWidth, g.childControlHeight};
  const bool expand[2] = {g.childForceExpandWidth, g.childForceExpandHeight};
  int a = int(g.childAlignment);
  // Relies on the enum running row by row in threes: MiddleRight is 5, so 5 % 3 = 2 gives 1.0
  // across and 5 / 3 = 1 gives 0.5 down.
  const float align[2] = {float(a % 3) * 0.5f, float(a / 3) * 0.5f};

  std::vector<Kid> kids = LayoutChildren(g, r);
  const size_t n = kids.size();
  std::vector<glm::vec2> size(n), slot(n);
  float slack = 0.0f;  // unused space along the stacking axis
  // Width comes first, flexible shares included, so size[i].x is final when the height round
  // measures with it.
  for (int dim = 0; dim < 2; ++dim) {
    float total = 0.0f;
    for (size_t i = 0; i < n; ++i) {
      const Rect& cr = kids[i].rect;
      float current = dim == 0 ? cr.width : cr.height;
      float s;
      if (!control[dim]) {
        s = current;
      } else {
        float pref = PreferredSize(kids[i], dim, size[i].x);
        if (dim == cross)
          s = (expand[dim] || Flexible(kids[i].le, dim) > 0.0f) ? inner[dim]
                                                                : std::min(pref, inner[dim]);
        else
          s = pref;
      }
      size[i][dim] = s;
      // The slot is the space reserved for the child and size is what it occupies; they differ
      // when a child is not controlled.
      slot[i][dim] = dim == cross ? inner[dim] : s;
      total += s;
    }
    if (dim != along) continue;
    if (n > 1) total += g.spacing * float(n - 1);
    // Negative when the children overflow. They are not squeezed then: slack stays 0 and stacking
    // begins at the start padding.
    float extra = inner[dim] - total;
    if (extra > 0.0f) {
      float weights = 0.0f;
      for (size_t i = 0; i < n; ++i)
        weights += Flexible(kids[i].le, dim) > 0.0f ? Flexible(kids[i].le, dim)
                                                    : (expand[dim] ? 1.0f : 0.0f);
      if (weights > 0.0f) {
        for (size_t i = 0; i < n; ++i) {
          float w = Flexible(kids[i].le, dim) > 0.0f ? Flexible(kids[i].le, dim)
                                                     : (expand[dim] ? 1.0f : 0.0f);
          // With 90 units left over, a child of weight 2 and an unset one under force-expand
          // (weight 1) get 60 and 30. Without force-expand the first takes all 90.
          slot[i][dim] += extra * w / weights;
          // An uncontrolled child keeps its size and is aligned inside the wider slot below.
          if (control[dim]) size[i][dim] = slot[i][dim];
        }
        extra = 0.0f;
      }
      slack = extra;
    }
  }

  // Offsets from the top-left corner, x to the right and y downwards.
  float pos = p.start[along] + slack * align[along];
  for (size_t i = 0; i < n; ++i) {
    glm::vec2 off;
    off[along] = pos + (slot[i][along] - size[i][along]) * align[along];
    off[cross] = p.start[cross] + (inner[cross] - size[i][cross]) * align[cross];
    pos += slot[i][along] + g.spacing;
    RectTransform* rt = kids[i].rt;
    glm::vec2 pivot = rt->pivot();
    // Turns a top-left offset measured downwards into a pivot position with y up. A 100 by 40
    // child at offset (10, 20) with a centred pivot lands at (60, -40).
    glm::vec2 anchored{off.x + pivot.x * size[i].x, -(off.y + (1.0f - pivot.y) * size[i].y)};
    // Both anchors sit on the parent's top-left corner, so the size delta equals the size. This
    // replaces whatever anchors the child had.
    rt->Set({0.0f, 1.0f}, {0.0f, 1.0f}, size[i], anchored, &r);
  }
}

int Depth(const Component* c) {
  int d = 0;
  for (const Transform* t = c->transform().parent(); t; t = t->parent()) ++d;
  return d;
}

// Works on its own list, so components registering or unregistering meanwhile do not disturb the
// loop.
void Run(std::vector<Component*> items) {
  std::vector<std::pair<int, Component*>> order;
  order.reserve(items.size());
  for (Component* c : items)
    if (c->isActiveAndEnabled()) order.push_back({Depth(c), c});
  // Parents first; on one object the fitter sizes the rectangle before the group fills it.
  std::stable_sort(order.begin(), order.end(), [](const auto& x, const auto& y) {
    if (x.first != y.first) return x.first < y.first;
    bool xf = dynamic_cast<ContentSizeFitter*>(x.second) != nullptr;
    bool yf = dynamic_cast<ContentSizeFitter*>(y.second) != nullptr;
    // False for two of the same kind, which leaves them in their incoming order under the stable
    // sort.
    return xf && !yf;
  });
  for (auto& [depth, c] : order) {
    if (auto* f = dynamic_cast<ContentSizeFitter*>(c))
      f->Apply();
    else if (auto* g = dynamic_cast<LayoutGroup*>(c))
      g->SetLayout();
  }
}

}  // namespace

void LayoutGroup::OnEnable() { Register(this); }
// The registry holds raw pointers, so a component must leave it before it goes away.
void LayoutGroup::OnDisable() { Unregister(this); }
void LayoutGroup::OnDestroy() { Unregister(this); }
void ContentSizeFitter::OnEnable() { Register(this); }
void ContentSizeFitter::OnDisable() { Unregister(this); }
void ContentSizeFitter::OnDestroy() { Unregister(this); }

void VerticalLayoutGroup::SetLayout() { Arrange(*this); }
void HorizontalLayoutGroup::SetLayout() { Arrange(*this); }

float VerticalLayoutGroup::preferredSize() const {
  auto* rt = ui_lookup::Exact<RectTransform>(gameObject());
  Rect r = rt ? rt->rect() : Rect{};
  return GroupPreferred(*this, r, 1, r.width);
}
float HorizontalLayoutGroup::preferredSize() const {
  auto* rt = ui_lookup::Exact<RectTransform>(gameObject());
  return GroupPreferred(*this, rt ? rt->rect() : Rect{}, 0, 0.0f);
}

void ContentSizeFitter::Apply() {
  auto* rt = ui_lookup::Exact<RectTransform>(gameObject());
  if (!rt) return;
  // A group takes precedence over a label on the same object.
  LayoutGroup* g = GroupOf(gameObject());
  Label* label = ui_lookup::Exact<Label>(gameObject());
  if (!g && !label) return;
  if (horizontalFit == Fit::PreferredSize) {
    float w = g ? GroupPreferred(*g, rt->rect(), 0, 0.0f) : label->preferredWidth();
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, w);
  }
  if (verticalFit == Fit::PreferredSize) {
    // Read again because the horizontal fit may just have changed the width that the height
    // depends on.
    Rect r = rt->rect();
    float h = g ? GroupPreferred(*g, r, 1, r.width) : label->PreferredHeightAt(r.width);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, h);
  }
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
  if (!rect) return;
  std::vector<Component*> items;
  for (auto* f : rect->gameObject()->GetComponentsInChildren<ContentSizeFitter>())
    items.push_back(f);
  // The order of collection matters little, since Run sorts by depth and puts fitters ahead of
  // groups on one object.
  for (auto* g : rect->gameObject()->GetComponentsInChildren<LayoutGroup>()) items.push_back(g);
  Run(std::move(items));
}

void LayoutRebuilder::RebuildAll() { Run(Registry()); }

float LayoutRebuilder::GetPreferredHeight(RectTransform* rect) {
  if (!rect) return 0.0f;
  Rect r = rect->rect();
  // The element is measured as if it were a group's child, with its current rectangle as the last
  // resort.
  return PreferredSize({rect, ElementOf(rect->gameObject()), r}, 1, r.width);
}

float LayoutRebuilder::GetPreferredWidth(RectTransform* rect) {
  if (!rect) return 0.0f;
  return PreferredSize({rect, ElementOf(rect->gameObject()), rect->rect()}, 0, 0.0f);
}

}  // namespace kh
