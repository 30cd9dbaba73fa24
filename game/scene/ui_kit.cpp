#include "game/scene/ui_kit.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/texture.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"

namespace kh {
namespace {

// Coverage of a rounded box of half-size `half` and corner radius r at pixel centre p, with one
// pixel of soft edge for anti-aliasing.
float RoundedCoverage(glm::vec2 p, glm::vec2 half, float r) {
  glm::vec2 q = glm::abs(p) - (half - glm::vec2(r));
  float outside = std::hypot(std::max(q.x, 0.0f), std::max(q.y, 0.0f));
  float inside = std::min(std::max(q.x, q.y), 0.0f);
  float distance = outside + inside - r;
  return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

std::shared_ptr<Sprite> ShapeSprite(const char* name, int size, float radius, float border) {
  auto texture = std::make_shared<Texture2D>(size, size);
  texture->name = name;
  glm::vec2 half(size * 0.5f);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      glm::vec2 p(x + 0.5f - half.x, y + 0.5f - half.y);
      float a = RoundedCoverage(p, half, radius);
      texture->SetPixel(x, y, glm::u8vec4(255, 255, 255, std::uint8_t(std::lround(a * 255.0f))));
    }
  }
  texture->Apply();
  return Sprite::Create(texture, name, glm::vec4(border));
}

}  // namespace

std::shared_ptr<Sprite> RoundedSprite() {
  static std::shared_ptr<Sprite> sprite = ShapeSprite("rounded", 96, 40.0f, 44.0f);
  return sprite;
}

std::shared_ptr<Sprite> CircleSprite() {
  static std::shared_ptr<Sprite> sprite = ShapeSprite("circle", 128, 64.0f, 0.0f);
  return sprite;
}

RectTransform* MakeRect(Scene& scene, const std::string& name, Transform* parent, glm::vec2 anchorMin,
                        glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
  GameObject* obj = scene.CreateObject(name, parent);
  auto* rect = obj->AddComponent<RectTransform>();
  rect->SetAnchors(anchorMin, anchorMax);
  rect->SetPivot(pivot);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return rect;
}

RectTransform* MakeFill(Scene& scene, const std::string& name, Transform* parent, float inset) {
  return MakeRect(scene, name, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset});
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
  image->preserveAspect = true;
  return image;
}

Label* AddLabel(RectTransform* rect, const std::string& text, float fontSize, glm::vec4 color, bool bold) {
  auto* label = rect->gameObject()->AddComponent<Label>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = color;
  label->bold = bold;
  label->alignment = TextAlignment::Center;
  label->wrap = false;
  label->raycastTarget = false;
  return label;
}

void AddCoinIcon(Scene& scene, RectTransform* rect) {
  AddDisc(rect, ui_palette::kCoin);
  RectTransform* inner = MakeRect(scene, "Face", &rect->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                  {0, 0}, rect->sizeDelta() * 0.64f);
  AddDisc(inner, ui_palette::kCoinLight)->raycastTarget = false;
}

void AddClockIcon(Scene& scene, RectTransform* rect, glm::vec4 color) {
  AddDisc(rect, color);
  glm::vec2 size = rect->sizeDelta();
  RectTransform* face = MakeRect(scene, "Face", &rect->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                 {0, 0}, size * 0.72f);
  AddDisc(face, ui_palette::kWhite)->raycastTarget = false;
  float w = size.x * 0.09f;
  // Hands at ten past twelve, pivoted on the centre.
  RectTransform* minute = MakeRect(scene, "Minute", &face->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0},
                                   {0, 0}, {w, size.y * 0.3f});
  AddPanel(minute, color, false)->raycastTarget = false;
  RectTransform* hour = MakeRect(scene, "Hour", &face->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0},
                                 {0, 0}, {w, size.y * 0.22f});
  hour->transform().SetLocalEulerAngles({0, 0, -60.0f});
  AddPanel(hour, color, false)->raycastTarget = false;
}

void AddMenuIcon(Scene& scene, RectTransform* rect, glm::vec4 color) {
  glm::vec2 size = rect->sizeDelta();
  for (int i = -1; i <= 1; ++i) {
    RectTransform* bar = MakeRect(scene, "Bar", &rect->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                  {0, i * size.y * 0.3f}, {size.x, size.y * 0.16f});
    AddPanel(bar, color, false)->raycastTarget = false;
  }
}

Button* MakeButton(Scene& scene, const std::string& name, Transform* parent, glm::vec2 anchor, glm::vec2 position,
                   glm::vec2 size, const std::string& caption, glm::vec4 color, std::function<void()> onClick) {
  RectTransform* rect = MakeRect(scene, name, parent, anchor, anchor, {0.5f, 0.5f}, position, size);
  Image* image = AddPanel(rect, color);
  auto* button = rect->gameObject()->AddComponent<Button>();
  button->targetGraphic = image;
  if (onClick) button->onClick.Add(std::move(onClick));
  if (!caption.empty()) {
    RectTransform* text = MakeFill(scene, "Text", &rect->transform());
    AddLabel(text, caption, std::min(size.y * 0.42f, 64.0f), ui_palette::kWhite);
  }
  return button;
}

}  // namespace kh
