// Small builders for the scene's UI: rectangles, rounded panels, labels and buttons in the
// game's palette. Every UI object of the one scene is made through these, so its look lives here.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace kh {

class Button;
class GameObject;
class Image;
class Label;
class RectTransform;
class Scene;
class Sprite;
class Transform;

namespace ui_palette {
constexpr glm::vec4 kBackground{0.93f, 0.91f, 0.87f, 1.0f};  // around the room
constexpr glm::vec4 kBar{1.0f, 0.985f, 0.962f, 0.97f};        // HUD bar and cards
constexpr glm::vec4 kInk{0.24f, 0.19f, 0.33f, 1.0f};          // text on light surfaces
constexpr glm::vec4 kInkSoft{0.37f, 0.26f, 0.56f, 1.0f};      // plum: secondary buttons
constexpr glm::vec4 kAccent{0.98f, 0.56f, 0.2f, 1.0f};        // main buttons
constexpr glm::vec4 kGo{0.3f, 0.72f, 0.45f, 1.0f};            // play, next
constexpr glm::vec4 kCoin{1.0f, 0.76f, 0.18f, 1.0f};
constexpr glm::vec4 kCoinLight{1.0f, 0.88f, 0.45f, 1.0f};
constexpr glm::vec4 kDanger{0.9f, 0.3f, 0.36f, 1.0f};
constexpr glm::vec4 kChip{0.945f, 0.925f, 0.965f, 1.0f};      // pills inside the bar
constexpr glm::vec4 kShade{0.12f, 0.09f, 0.18f, 0.62f};       // behind panels
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
}  // namespace ui_palette

// White rounded rectangle, nine-sliced so it keeps its corners at any size; tinted by colour.
std::shared_ptr<Sprite> RoundedSprite();
// White disc.
std::shared_ptr<Sprite> CircleSprite();

// A UI rectangle under parent. anchorMin/Max and pivot in the parent's unit square; position and
// size in canvas units.
RectTransform* MakeRect(Scene& scene, const std::string& name, Transform* parent, glm::vec2 anchorMin,
                        glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 position, glm::vec2 size);
// A rectangle filling its parent, inset by `inset` on every side.
RectTransform* MakeFill(Scene& scene, const std::string& name, Transform* parent, float inset = 0.0f);
// Rounded panel (sliced rounded sprite) or flat one (no sprite) of a colour on an existing rect.
Image* AddPanel(RectTransform* rect, glm::vec4 color, bool rounded = true);
Image* AddDisc(RectTransform* rect, glm::vec4 color);
Label* AddLabel(RectTransform* rect, const std::string& text, float fontSize, glm::vec4 color, bool bold = true);
// Icons drawn from discs and bars, filling `rect`: a coin, a clock face, a menu of three bars.
void AddCoinIcon(Scene& scene, RectTransform* rect);
void AddClockIcon(Scene& scene, RectTransform* rect, glm::vec4 color);
void AddMenuIcon(Scene& scene, RectTransform* rect, glm::vec4 color);
// A rounded button with a centred caption; returns the button (its object carries the image).
Button* MakeButton(Scene& scene, const std::string& name, Transform* parent, glm::vec2 anchor, glm::vec2 position,
                   glm::vec2 size, const std::string& caption, glm::vec4 color, std::function<void()> onClick);

}  // namespace kh
