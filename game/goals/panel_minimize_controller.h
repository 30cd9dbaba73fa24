// The clue panel's fold button: folds the panel down so that only the goals bar shows, and back
// up, with an overshooting ease, a small extra hop and an arrow that turns half a turn.
#pragma once

#include <glm/vec2.hpp>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace kh {

class Button;
class Image;
class RectTransform;

class PanelMinimizeController : public Component {
 public:
  Handle<RectTransform> panelRect;
  Handle<RectTransform> goalsDisplayPanel;
  Handle<Button> minimizeButton;
  Handle<Image> buttonIcon;
  float animationDuration = 0.85f;
  float speedMultiplier = 2.0f;

  float originalHeight = 0.0f;
  glm::vec2 originalAnchoredPosition{0.0f};
  float goalsDisplayPanelHeight = 0.0f;
  float minimizedPanelYpos = 0.0f;
  bool isMinimized = false;
  Event<bool> OnPanelStateChanged;

  void TogglePanel();
  Routine AnimatePanel(bool minimize);
  Routine RotateArrow(bool minimize);
  Routine ExtraBounce(glm::vec2 finalPosition);
  static float EaseOutBack(float t);

  // Seconds of the panel's move and of the hop with the current settings.
  float MoveDuration(bool minimize) const;
  float BounceDuration() const;
  float ArrowDuration() const;
  // The panel is on its way to a resting place (moving or hopping).
  bool IsAnimating() const;

 protected:
  void Awake() override;

 private:
  float Speed() const;
  double animatingUntil_ = -1.0;
};

}  // namespace kh
