// One goal slot of the goals bar: a question mark until a clue is found, then that clue's icon,
// brought in by a flight that pops the icon up, bursts confetti and curves it into the slot.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"

namespace kh {

class Camera;
class ClueElement;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Transform;

class ClueCanvasGoalImage : public Component {
 public:
  // Stages of a flight, for reports and screenshots.
  enum class Flight { None, Growing, Confetti, Flying, Landed };
  // Seconds of each stage, and of the pulse on landing.
  static constexpr float kGrowTime = 0.25f, kPauseTime = 0.1f, kConfettiTime = 0.5f, kFlightTime = 0.5f;
  static constexpr float kLandingPulseTime = 0.2f;
  // From the find to the icon at rest in its slot.
  static constexpr float kArrivalTime = kGrowTime + kPauseTime + kConfettiTime + kFlightTime + kLandingPulseTime;

  // The flying image: child 0 a confetti object (inactive), child 1 the icon image that scales.
  Prefab goalSlotImage;
  // An object with a trail renderer that follows the flight in the scene.
  Prefab trailPrefab;
  bool isTaken = false;
  Handle<Image> icon;
  Handle<GameObject> qsMarkHolder;
  Handle<Camera> cam;
  // World units between the flight's screen point (at the clue's depth) and the trail.
  float trailCameraOffset = 0.25f;
  Handle<GameObject> collectionSparkle;

  // Starts the collection effect for a found clue and marks the slot taken at once.
  // Fills the slot at once with a clue found before (a level resumed): its icon, no flight.
  void FillWithFoundClue(ClueElement* clueElement);
  void GoalAchieved(ClueElement* clueElement, glm::vec3 cluePos);
  // The clue this slot was given by a flight (empty for slots filled at once on a resume).
  ClueElement* achievedClue() const { return achievedClue_.get(); }
  Flight flight() const { return flight_; }
  GameObject* flyingImage() const { return flyingImage_.get(); }
  GameObject* trail() const { return trail_.get(); }

  Routine ClueSmoothMoveFx(Handle<RectTransform> goalImage, Handle<GameObject> trailRect,
                           Handle<Image> canvasClueImg, std::shared_ptr<Sprite> clueSprite);
  Routine ScalePulse(Handle<GameObject> targetObject, float duration);

  // The bow of the flight's curve: 0.35 of the distance, kept within 120 to 400 pixels.
  static float CurveOffset(float distance);
  // Control point of the quadratic curve from start to end, bowed to the right of the
  // direction of travel when toRight, else to the left.
  static glm::vec2 CurveControl(glm::vec2 start, glm::vec2 end, bool toRight);

 protected:
  void Start() override;

 private:
  Handle<ClueElement> achievedClue_;
  Handle<GameObject> flyingImage_;
  Handle<GameObject> trail_;
  Flight flight_ = Flight::None;
};

}  // namespace kh
