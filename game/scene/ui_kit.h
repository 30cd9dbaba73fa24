// Small builders for the scene's UI: rectangles, rounded panels, labels and buttons in the
// game's palette. Every UI object of the one scene is made through these, so its look lives here.
#pragma once

#include <functional>
#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>

#include "content/ui_style.h"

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
// The game's UI palette, with the few shades the HUD adds to it.
inline const glm::vec4 kBackground{0.93f, 0.91f, 0.87f, 1.0f};  // around the room
inline const glm::vec4 kBar = Palette().panel;                  // HUD bar and cards
inline const glm::vec4 kInk = Palette().text;                   // text on light surfaces
inline const glm::vec4 kInkSoft = Palette().primary;            // secondary buttons
inline const glm::vec4 kAccent = Palette().accent;              // hint, main offers
inline const glm::vec4 kGo = Palette().success;                 // play, next
inline const glm::vec4 kCoin = Palette().gold;
inline const glm::vec4 kDanger = Palette().danger;
inline const glm::vec4 kChip =
    glm::mix(Palette().panel, Palette().panelEdge, 0.35f);  // pills in the bar
inline const glm::vec4 kShade = Palette().dim;              // behind panels
inline const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
}  // namespace ui_palette

// White rounded rectangle, nine-sliced so it keeps its corners at any size; tinted by colour.
std::shared_ptr<Sprite> RoundedSprite();
// White disc.
std::shared_ptr<Sprite> CircleSprite();
// An icon sprite drawn in its own colours (tint white), keeping its aspect.
Image* AddIcon(RectTransform* rect, const std::shared_ptr<Sprite>& sprite,
               glm::vec4 tint = glm::vec4(1.0f));

// A UI rectangle under parent. anchorMin/Max and pivot in the parent's unit square; position and
// size in canvas units.
RectTransform* MakeRect(Scene& scene, const std::string& name, Transform* parent,
                        glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                        glm::vec2 position, glm::vec2 size);
// A rectangle filling its parent, inset by `inset` on every side.
RectTransform* MakeFill(Scene& scene, const std::string& name, Transform* parent,
                        float inset = 0.0f);
// Rounded panel (sliced rounded sprite) or flat one (no sprite) of a colour on an existing rect.
// A card is the cream panel with its outline and sheen.
Image* AddCard(RectTransform* rect);
Image* AddPanel(RectTransform* rect, glm::vec4 color, bool rounded = true);
Image* AddDisc(RectTransform* rect, glm::vec4 color);
Label* AddLabel(RectTransform* rect, const std::string& text, float fontSize, glm::vec4 color,
                bool bold = true);
// Icons filling `rect`: a coin, a clock face, the settings gear (tinted).
void AddCoinIcon(Scene& scene, RectTransform* rect);
void AddClockIcon(Scene& scene, RectTransform* rect, glm::vec4 color);
void AddMenuIcon(Scene& scene, RectTransform* rect, glm::vec4 color);
// A rounded button with a centred caption; returns the button (its object carries the image).
Button* MakeButton(Scene& scene, const std::string& name, Transform* parent, glm::vec2 anchor,
                   glm::vec2 position, glm::vec2 size, const std::string& caption, glm::vec4 color,
                   std::function<void()> onClick);

}  // namespace kh
