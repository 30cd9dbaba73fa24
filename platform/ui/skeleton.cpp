// Temporary definitions so code written against the UI headers links.
#include <string>

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/font.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"

namespace kh {

// The placement setters here only store their value, which the inline getters in the header read
// back; transform().localPosition is not touched.
void RectTransform::SetAnchorMin(glm::vec2 v) { anchorMin_ = v; }
void RectTransform::SetAnchorMax(glm::vec2 v) { anchorMax_ = v; }
void RectTransform::SetAnchors(glm::vec2 a, glm::vec2 b) { anchorMin_ = a; anchorMax_ = b; }
void RectTransform::SetPivot(glm::vec2 v) { pivot_ = v; }
void RectTransform::SetSizeDelta(glm::vec2 v) { sizeDelta_ = v; }
void RectTransform::SetAnchoredPosition(glm::vec2 v) { anchoredPosition_ = v; }
void RectTransform::SetSizeWithCurrentAnchors(Axis, float) {}
// The member defaults of Rect make this a 0 by 0 rectangle at the origin, so size(), which reads
// rect(), is zero as well whatever sizeDelta_ holds.
Rect RectTransform::rect() const { return {}; }
// All four entries are written, so a caller's uninitialised array holds defined values afterwards.
void RectTransform::GetWorldCorners(glm::vec3 out[4]) const { for (int i = 0; i < 4; ++i) out[i] = glm::vec3(0.0f); }
RectTransform* RectTransform::parentRect() const { return nullptr; }
Canvas* RectTransform::canvas() const { return nullptr; }
void RectTransform::Refresh() {}

// On false the output argument is left unwritten, so a caller must test the result before reading
// the point.
bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform*, glm::vec2, const Camera*, glm::vec2&) { return false; }
bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform*, glm::vec2, const Camera*, glm::vec3&) { return false; }
bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform*, glm::vec2, const Camera*) { return false; }
// The camera is ignored and z dropped: (3, 4, 9) gives (3, 4) with or without a camera.
glm::vec2 RectTransformUtility::WorldToScreenPoint(const Camera*, glm::vec3 w) { return {w.x, w.y}; }

bool Canvas::isRootCanvas() const { return true; }
// Agrees with isRootCanvas(): here each canvas counts as its own root.
Canvas* Canvas::rootCanvas() { return this; }
void Canvas::UpdateCanvas() {}
void Canvas::Awake() {}
float CanvasScaler::ScaleFor(int, int) const { return 1.0f; }

RectTransform* Graphic::rectTransform() const { return gameObject()->GetComponent<RectTransform>(); }
// Only the graphic's own colour counts here; no canvas group is consulted.
float Graphic::EffectiveAlpha() const { return color.a; }
float Label::preferredHeight() const { return 0.0f; }
float Label::preferredWidth() const { return 0.0f; }

void VerticalLayoutGroup::SetLayout() {}
float VerticalLayoutGroup::preferredSize() const { return 0.0f; }
void HorizontalLayoutGroup::SetLayout() {}
float HorizontalLayoutGroup::preferredSize() const { return 0.0f; }
void ContentSizeFitter::Apply() {}
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform*) {}
float LayoutRebuilder::GetPreferredHeight(RectTransform*) { return 0.0f; }
float LayoutRebuilder::GetPreferredWidth(RectTransform*) { return 0.0f; }

bool Button::IsInteractable() const { return interactable; }
void Button::Click() { onClick.Raise(); }
// The press is just a flag here, read through pressed(); no graphic is scaled.
void Button::OnPointerDown(glm::vec2) { pressed_ = true; }
void Button::OnPointerUp(glm::vec2) { pressed_ = false; }
void Button::OnPointerClick(glm::vec2) { Click(); }

glm::vec2 ScrollRect::normalizedPosition() const { return {0.0f, 0.0f}; }
void ScrollRect::SetNormalizedPosition(glm::vec2) {}
void ScrollRect::SetHorizontalNormalizedPosition(float) {}
void ScrollRect::SetVerticalNormalizedPosition(float) {}
void ScrollRect::OnPointerDown(glm::vec2) {}
void ScrollRect::OnDrag(glm::vec2, glm::vec2) {}
void ScrollRect::OnEndDrag(glm::vec2) {}
void ScrollRect::LateUpdate() {}

EventSystem* EventSystem::current() { return current_; }
bool EventSystem::IsPointerOverGameObject(int) const { return false; }
std::vector<Graphic*> EventSystem::RaycastAll(glm::vec2) const { return {}; }
void EventSystem::Process() {}
// The most recently enabled event system becomes the current one, replacing an earlier one without
// disabling it.
void EventSystem::OnEnable() { current_ = this; }
// Clears the pointer only if it still names this object. If A is enabled, then B, disabling A
// leaves B current.
void EventSystem::OnDisable() { if (current_ == this) current_ = nullptr; }

// Null is the failure result, and the message is written only when the caller passed somewhere to
// put it.
std::shared_ptr<Font> Font::Load(const std::string& path, std::string* error) {
  if (error) *error = "cannot load font " + path;
  return nullptr;
}
std::shared_ptr<Font> Font::Default(bool) { return nullptr; }
void Font::SetDefaultPaths(std::string, std::string) {}
// Line height equals the font size, so size 24 gives 24.
float Font::LineHeight(float fontSize) const { return fontSize; }
TextLayout Font::Layout(const std::string&, glm::vec2, const TextStyle&) { return {}; }
glm::vec2 Font::Measure(const std::string&, float, const TextStyle&) { return {0.0f, 0.0f}; }

}  // namespace kh
