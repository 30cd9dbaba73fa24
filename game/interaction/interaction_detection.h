// Turns the player's taps on the room into game actions: a press casts one ray; its release, if
// it was a tap, finds a clue, breaks a container, opens or closes an openable object, or plays
// the wrong-tap feedback (sound, haptic, an icon and a nod of the tapped object). Only a gesture
// that started on the room, stayed under one finger and did not travel can be a tap.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/physics/physics.h"

namespace kh {

class BreakableObject;
class ClueElement;
class GameObject;
class InteractiveObject;
class Transform;

// What one press chose from its ray's hits.
struct TapChoice {
  ClueElement* clue = nullptr;          // the target clue, else the first clue not in play
  BreakableObject* breakable = nullptr;  // a container met on the ray; it takes precedence
  Collider* collider = nullptr;          // decides the release; null when nothing was hit
  bool interactive = false;              // an openable object was in front
  InteractiveObject* openable = nullptr;  // that openable object
};
// Walks hits nearest first; the first solid thing on the ray ends the walk.
TapChoice ChooseTap(const std::vector<RaycastHit>& hits);

class InteractionDetection : public Component {
 public:
  // A tap moves less than this many pixels between press and release.
  static constexpr float kMaxTapDistance = 50.0f;
  static constexpr float kNodAngle = -10.0f;
  static constexpr float kNodDuration = 0.8f;

  // While a tutorial points at one object, only taps on it (or on something inside it) act;
  // every other tap is neither a find nor a wrong tap, and no other openable toggles. A handle,
  // so a level left in the middle of a tutorial leaves the taps free.
  static inline Handle<GameObject> tutorialFocus;
  // Whether a tap on this object may act now (always, when no tutorial holds the focus).
  static bool TutorialAllows(const GameObject* object);
  // A tap on the spot of a find this soon after it is the rest of a double click, not a miss.
  static constexpr double kAfterFindGrace = 0.3;
  // Raised on every wrong tap that gives feedback (the spam guard listens).
  static inline Event<> OnWrongTap;

  Prefab wrongTapPrefab;  // the HUD makes the icon from its own template
  float _clickTime = 0.35f;  // longest hold, in seconds, that still counts as a tap

  // What the last press chose; for reports and tests.
  ClueElement* chosenClue() const { return _clueElement.get(); }
  BreakableObject* chosenBreakable() const { return _breakableObject.get(); }
  Collider* chosenCollider() const { return hitCollider_.get(); }
  bool hitInteractive() const { return _hitInteractive; }
  float fingerDownTimer() const { return _fingerDownTimer; }
  int wrongTaps() const { return wrongTaps_; }
  int nodsRunning() const { return int(nods_.size()); }

  void ChooseFromHits(const std::vector<RaycastHit>& hits);

  // Whether an openable or a container on this object may answer a tap now: not while a tutorial
  // step teaches something else, nor while the camera is taken from the player (a hint's or a
  // tutorial's flight).
  bool MayAnswer(const GameObject& obj) const;

 protected:
  void Update() override;

 private:
  struct Nod {
    glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Coroutine routine;
  };

  bool PointerOverUI() const;
  void Press(glm::vec3 position);
  void Release(glm::vec3 position);
  void ClearChoice();
  bool ChoiceAllowedByTutorial() const;
  void WrongTapDetected();
  bool JustFoundHere(glm::vec3 position) const;
  void StartNod(Transform* target);
  Routine RotateTiltX(Handle<GameObject> target, glm::quat restRotation, float xAngle,
                      float totalDuration, std::uint64_t key);
  Routine ScaleAndDeactivateWrongIcon(Handle<GameObject> wrongIcon);

  glm::vec3 _tapPosition{0.0f};
  float _fingerDownTimer = 0.0f;
  Handle<ClueElement> _clueElement;
  Handle<BreakableObject> _breakableObject;
  Handle<InteractiveObject> openable_;
  Handle<Collider> hitCollider_;  // the chosen hit's collider; empty when nothing was hit
  bool _hitInteractive = false;
  // A press on the room began the gesture now running; only its release can be a tap.
  bool gestureOnScene_ = false;
  // A second finger touched during the gesture: a pinch, never a tap.
  bool gestureMultiTouch_ = false;
  bool refusedByTutorial_ = false;  // the press was off the target a tutorial pointed at
  int wrongTaps_ = 0;
  // Where and when (scaled seconds) the last find was tapped.
  glm::vec2 lastFindAt_{0.0f};
  double lastFindTime_ = -1.0;
  // Nods in progress by object id: a second nod of a nodding object restarts from the rest pose.
  std::map<std::uint64_t, Nod> nods_;
};

// Smallest signed turn from a to b, in degrees, applied by s in [0, 1].
float LerpAngleShortest(float a, float b, float s);

}  // namespace kh
