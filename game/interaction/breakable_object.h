// A container in the room (a box, a vase) hiding one clue. It can be tapped only while its clue
// is in the set in play; a tap plays its break animation and pops the clue out with a hop.
#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/physics/ray.h"

namespace kh {

class Animator;
class ClueElement;
class ClueManager;
class Collider;
class GameObject;
class ParticleSystem;
class SpriteRenderer;

class BreakableObject : public Component {
 public:
  Handle<GameObject> breakablePiecesParent;
  float explosionForce = 500.0f;
  float upwardForce = 200.0f;
  float jumpForce = 3.0f;  // upward impulse given to the released clue
  Handle<ClueElement> _clueElement;
  Handle<SpriteRenderer> sceneSprite;  // bounds where a bouncy release may land
  Handle<Animator> objectAnimator;
  std::string idleAnimationName = "Idle";
  std::string breakAnimationName = "Break";
  bool isBroken = false;
  Handle<Collider> objectCollider;
  Handle<ClueManager> clueManager;
  // Chips flung out when the container breaks, by a tap or a hint; kept apart from the
  // container, whose break pops it away to nothing.
  Handle<ParticleSystem> breakBurst;

  void OnClueSetLoaded();
  // A qualifying tap met this container: break it once and release the clue.
  void OnBreakableClicked();
  // The clue was found (by a tap on the released clue, or by a hint while still inside).
  void BreakOnHint();
  Routine ShowClueElement();
  Routine ShowClueElementBouncy();
  static glm::vec3 CalculateTargetPosition(glm::vec3 currentPosition, const Bounds& clueBounds,
                                           const Bounds& sceneBounds);
  // The clue is still closed inside: the container is whole and can be tapped.
  bool holdsClue() const;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void PlayState(const std::string& state);
  // Shows or hides the clue's model and switches its collider with it.
  void SetClueShown(bool shown);
  ListenerId setLoadedListener_ = 0;
  Handle<ClueManager> listenedManager_;
};

}  // namespace kh
