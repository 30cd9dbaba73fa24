/*
 * Builds UI pieces in code for the scene's screens. MakeRect creates a placed object under a
 * parent, and MakeFill and MakeButton are built on it. The Add functions put one graphic on a rect
 * that already exists, taking their sprites from UiArt(). Most calls hand back the new component
 * so that the caller can adjust it further.
 */
#include "game/scene/ui_kit.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/texture.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"

namespace kh {
std::shared_ptr<Sprite> RoundedSprite() { return UiArt().roundedRect; }

std::shared_ptr<Sprite> CircleSprite() { return UiArt().circle; }

// Size is added to the span between the anchors, so it is a plain size only where the anchors
// meet. The top bar, anchored across its parent with size {-48, 150}, comes out 48 units narrower
// than the parent and 150 high.
RectTransform* MakeRect(Scene& scene, const std::string& name, Transform* parent,
                        glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                        glm::vec2 position, glm::vec2 size) {
  GameObject* obj = scene.CreateObject(name, parent);
  auto* rect = obj->AddComponent<RectTransform>();
  rect->SetAnchors(anchorMin, anchorMax);
  rect->SetPivot(pivot);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return rect;
}

// An inset of 10 gives a size of {-20, -20}, which the centred pivot shares out as 10 units on
// each side.
RectTransform* MakeFill(Scene& scene, const std::string& name, Transform* parent, float inset) {
  return MakeRect(scene, name, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0},
                  {-2 * inset, -2 * inset});
}

Image* AddPanel(RectTransform* rect, glm::vec4 color, bool rounded) {
  auto* image = rect->gameObject()->AddComponent<Image>();
  image->color = color;
  if (rounded) {
    image->sprite = RoundedSprite();
    image->type = Image::Type::Sliced;
  }
  return image;
}

Image* AddDisc(RectTransform* rect, glm::vec4 color) {
  auto* image = rect->gameObject()->AddComponent<Image>();
  image->color = color;
  image->sprite = CircleSprite();
  // Keeps the disc round when its rect is not square.
  image->preserveAspect = true;
  return image;
}

Label* AddLabel(RectTransform* rect, const std::string& text, float fontSize, glm::vec4 color,
                bool bold) {
  auto* label = rect->gameObject()->AddComponent<Label>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = color;
  label->bold = bold;
  label->alignment = TextAlignment::Center;
  label->wrap = false;
  // Text takes no raycasts, so a caption does not cover the button beneath it.
  label->raycastTarget = false;
  return label;
}

Image* AddIcon(RectTransform* rect, const std::shared_ptr<Sprite>& sprite, glm::vec4 tint) {
  auto* image = rect->gameObject()->AddComponent<Image>();
  image->sprite = sprite;
  image->color = tint;
  image->preserveAspect = true;
  image->raycastTarget = false;
  return image;
}

Image* AddCard(RectTransform* rect) {
  auto* image = rect->gameObject()->AddComponent<Image>();
  image->sprite = UiArt().panel;
  image->type = Image::Type::Sliced;
  return image;
}

void AddCoinIcon(Scene&, RectTransform* rect) { AddIcon(rect, UiArt().coin); }

void AddClockIcon(Scene&, RectTransform* rect, glm::vec4) { AddIcon(rect, UiArt().clock); }

// Unlike the coin and the clock, the gear is tinted with the caller's colour.
void AddMenuIcon(Scene&, RectTransform* rect, glm::vec4 color) {
  AddIcon(rect, UiArt().gear, color);
}

Button* MakeButton(Scene& scene, const std::string& name, Transform* parent, glm::vec2 anchor,
                   glm::vec2 position, glm::vec2 size, const std::string& caption, glm::vec4 color,
                   std::function<void()> onClick) {
  RectTransform* rect = MakeRect(scene, name, parent, anchor, anchor, {0.5f, 0.5f}, position, size);
  auto* image = rect->gameObject()->AddComponent<Image>();
  image->sprite = UiArt().button;
  image->type = Image::Type::Sliced;
  image->color = color;
  auto* button = rect->gameObject()->AddComponent<Button>();
  button->targetGraphic = image;
  // An empty callback adds no listener; the hint button is made this way and gets its listeners
  // later.
  if (onClick) button->onClick.Add(std::move(onClick));
  if (!caption.empty()) {
    RectTransform* text = MakeFill(scene, "Text", &rect->transform());
    // Text scales with the button up to a cap: a height of 124 gives about 52, while 160 would
    // give 67.2 and is held at 64.
    AddLabel(text, caption, std::min(size.y * 0.42f, 64.0f), ui_palette::kWhite);
  }
  return button;
}

}  // namespace kh
