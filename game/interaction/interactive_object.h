// An openable piece of furniture: a drawer that slides out, a door or lid that swings open. A tap
// on it (the tap detection decides what counts) toggles it with a short eased movement; the
// colliders of the items inside pause for a moment whenever it opens, and the clues inside cannot
// be touched while it is shut.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/anim/animator.h"
#include "platform/anim/easing_curve.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace kh {

class Collider;
class GameObject;
class Transform;

class InteractiveObject : public Component {
 public:
  enum class Mode { ToggleSlide = 0, ToggleRotate = 1, Breakable = 2 };
  enum class Axis { X = 0, Y = 1, Z = 2 };

  struct SlideSettings {
    Axis axis = Axis::Z;  // along the parent's axes
    float distance = 0.5f;
    float duration = 0.35f;
    std::optional<EasingCurve> ease = EasingCurve();  // empty: linear timing
  };
  struct RotateSettings {
    Handle<Transform> pivot;  // empty: target
    Axis axis = Axis::Y;      // the object's own axis
    float angle = 90.0f;      // degrees
    float duration = 0.35f;
    std::optional<EasingCurve> ease = EasingCurve();
  };
  struct BreakableSettings {
    std::string note = "Use a separate breakable system or VFX";
  };

  Mode mode = Mode::ToggleSlide;
  Handle<Transform> target;  // the moving part; empty: this object
  SlideSettings slide;
  RotateSettings rotate;
  BreakableSettings breakable;
  bool isOpen = false;
  bool isAnimating = false;
  glm::vec3 closedLocalPos{0.0f};
  glm::quat closedLocalRot{1.0f, 0.0f, 0.0f, 0.0f};
  std::vector<Handle<Collider>> itemColliders;
  // Raised by Toggle() when the object starts to open, and when it starts to close.
  Event<> onOpened;
  Event<> onClosed;

  void Toggle();
  bool IsSlide() const { return mode == Mode::ToggleSlide; }
  bool IsRotate() const { return mode == Mode::ToggleRotate; }
  bool IsBreakable() const { return mode == Mode::Breakable; }
  static glm::vec3 GetAxisVector(Axis axis);
  static glm::quat GetRotatedQuaternion(const glm::quat& baseRot, Axis axis, float angleDegrees);
  // The fraction of a movement after the time fraction f: the curve's value, or f itself when
  // there is no curve. Not clamped, so an overshooting curve overshoots the pose.
  static float Ease(const std::optional<EasingCurve>& ease, float f);
  // The colliders of the clues listed as items learn that they lie in here (a shut object keeps
  // them out of reach).
  void ClaimItems();
  // How far, in world units, the moving part still has to go to its open pose: what a clue
  // riding in a drawer will move once the drawer is opened. Zero for swings and breakables.
  glm::vec3 OpenSlideOffset() const;

 protected:
  void Awake() override;
  void Start() override;

 private:
  Routine ToggleItemColliders();
  // The item colliders' states before the pause that is running, restored when it ends.
  std::vector<bool> itemStatesBeforePause_;
  int pauseGeneration_ = 0;
  bool pausing_ = false;
  Routine SlideRoutine(bool currentlyOpen);
  Routine RotateRoutine(bool currentlyOpen);
};

}  // namespace kh
