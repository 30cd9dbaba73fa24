/*
 * Keeps a clue hidden inside a container until a tap breaks it open. Each time the clue manager
 * loads a set, the container's collider is switched on only if its clue is a target, and that
 * collider decides whether holdsClue reports true. The first tap latches isBroken, plays the break
 * effects and starts the coroutine that shows the clue and throws it upward. BreakOnHint plays the
 * same effects without starting that release.
 */
#include "game/interaction/breakable_object.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "game/clues/clue_element.h"
#include "game/clues/clue_manager.h"
#include "game/feedback/sounds_controller.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/fx/particle_system.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh.h"

namespace kh {

void BreakableObject::Start() {
  if (breakablePiecesParent) breakablePiecesParent->SetActive(false);
  if (_clueElement) _clueElement->breakableObject = this;
  // Shut in from the very start, not only once the first set is laid out a moment later.
  if (!isBroken) SetClueShown(false);
}

void BreakableObject::SetClueShown(bool shown) {
  ClueElement* clue = _clueElement.get();
  if (!clue) return;
  GameObject* obj = clue->gameObject();
  // Clues are meshes (or sprites): every renderer of the clue and its parts goes, its glow too,
  // so a highlight cannot give away what is inside.
  for (Renderer* r : obj->GetComponentsInChildren<Renderer>(true)) r->SetEnabled(shown);
  // With its collider off, a hidden clue is not met by physics queries.
  if (auto* collider = obj->GetComponent<Collider>()) collider->SetEnabled(shown);
}

void BreakableObject::OnEnable() {
  clueManager = scene().FindObjectOfType<ClueManager>();
  // Subscribed once per manager: the listener lives as long as the manager's event.
  if (clueManager && listenedManager_ != clueManager) {
    // The callback captures a handle and tests it, not a bare this, because the event can outlive
    // the container.
    Handle<BreakableObject> self(this);
    setLoadedListener_ = clueManager->clueSetLoaded.Add([self] {
      if (self) self->OnClueSetLoaded();
    });
    listenedManager_ = clueManager;
  }
}

void BreakableObject::OnDestroy() {
  // Removed on destruction and not on disable, so a container switched off for a while keeps its
  // one subscription.
  if (listenedManager_) listenedManager_->clueSetLoaded.Remove(setLoadedListener_);
}

bool BreakableObject::holdsClue() const {
  return !isBroken && objectCollider && objectCollider->isActiveAndEnabled();
}

void BreakableObject::PlayState(const std::string& state) {
  // A state the animator lacks is skipped, and the rest of the break still goes ahead.
  if (objectAnimator && objectAnimator->HasState(state)) objectAnimator->Play(state);
}

void BreakableObject::OnClueSetLoaded() {
  ClueElement* clue = _clueElement.get();
  objectCollider = gameObject()->GetComponent<Collider>();
  if (isBroken) {
    // Broken before this layout (the first set's rows take a moment to appear): the released
    // clue stays out and tappable, or the level could not be won.
    if (objectCollider) objectCollider->SetEnabled(false);
    return;
  }
  // Everything is shut first and reopened only for a target, so a container whose clue was in the
  // previous set but not in this one closes again.
  SetClueShown(false);
  if (objectCollider) objectCollider->SetEnabled(false);
  if (clue && clue->isTarget) {
    PlayState(idleAnimationName);
    if (objectCollider) objectCollider->SetEnabled(true);
  }
}

void BreakableObject::OnBreakableClicked() {
  if (isBroken) return;
  // Set before the effects, so a second tap returns at once and a set loaded from now on leaves
  // the released clue out.
  isBroken = true;
  if (SoundsController* s = SoundsController::instance) s->PlaySound(s->breakContainer);
  if (objectCollider) objectCollider->SetEnabled(false);
  PlayState(breakAnimationName);
  if (breakBurst) breakBurst->Play();
  StartCoroutine(ShowClueElement());
}

void BreakableObject::BreakOnHint() {
  if (SoundsController* s = SoundsController::instance) s->PlaySound(s->breakContainer);
  if (objectCollider) objectCollider->SetEnabled(false);
  // Found after a tap had already broken it open: the burst was seen then.
  if (breakBurst && !isBroken) breakBurst->Play();
  PlayState(breakAnimationName);
}

Routine BreakableObject::ShowClueElement() {
  ClueElement* clue = _clueElement.get();
  if (!clue) co_return;
  GameObject* obj = clue->gameObject();
  SetClueShown(true);
  Rigidbody* body = obj->GetComponent<Rigidbody>();
  if (!body) body = obj->AddComponent<Rigidbody>();
  body->useGravity = true;
  // An impulse changes speed by force over mass: a jumpForce of 3 gives a body of mass 1 an upward
  // speed of 3, and one of mass 2 a speed of 1.5.
  body->AddForce(glm::vec3(0.0f, 1.0f, 0.0f) * jumpForce, ForceMode::Impulse);
  co_return;
}

// Moves the clue's parent, not the clue itself, to a random nearby spot within the sprite's bounds
// while turning it to a random orientation.
Routine BreakableObject::ShowClueElementBouncy() {
  if (!sceneSprite || !_clueElement) co_return;
  Bounds sceneBounds = sceneSprite->bounds();
  Transform* holderT = _clueElement->transform().parent();
  if (!holderT) co_return;
  // Kept as a handle because the object may be destroyed between frames; it is tested after every
  // wait.
  Handle<GameObject> holder = holderT->gameObject();
  Renderer* r = holder->GetComponent<Renderer>();
  if (!r) r = holder->GetComponentInChildren<Renderer>();
  if (!r) co_return;
  glm::vec3 target = CalculateTargetPosition(holder->transform().position(), r->bounds(), sceneBounds);
  glm::vec3 targetEuler(Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f));
  const glm::vec3 p0 = holder->transform().position();
  const glm::vec3 e0 = holder->transform().eulerAngles();
  const float duration = 1.2f;
  float elapsed = 0.0f;
  while (elapsed < duration) {
    if (!holder) co_return;
    float u = elapsed / duration;
    // The cosine turns negative midway and would carry k past 1, to 1.00625 at u = 0.5; the clamp
    // stops the holder from overshooting its target.
    float k = std::clamp(1.0f - 0.1f * std::pow(1.0f - u, 4.0f) * std::cos(2.0f * 3.14159265f * u), 0.0f, 1.0f);
    holder->transform().SetPosition(p0 + (target - p0) * k);
    holder->transform().SetEulerAngles(e0 + (targetEuler - e0) * std::clamp(u, 0.0f, 1.0f));
    elapsed += Time::deltaTime;
    co_await NextFrame{};
  }
  if (!holder) co_return;
  // The loop ends without drawing u = 1, so the exact end pose is set here.
  holder->transform().SetPosition(target);
  holder->transform().SetEulerAngles(targetEuler);
}

glm::vec3 BreakableObject::CalculateTargetPosition(glm::vec3 currentPosition, const Bounds& clueBounds,
                                                   const Bounds& sceneBounds) {
  glm::vec2 dir = Random::InsideUnitCircle();
  float len = glm::length(dir);
  // A draw almost at the circle's centre has no usable direction, so x and y get no offset instead
  // of a division by nearly zero.
  dir = len > 1e-5f ? dir / len : glm::vec2(0.0f);
  float distance = Random::Range(0.3f, 1.5f);
  float jitter = Random::Range(-0.2f, 0.2f);
  glm::vec3 h = clueBounds.size() / 2.0f;
  // Shrinks the scene by half the clue's size on each side. For a scene from -5 to 5 and a clue 2
  // wide, x may run from -4 to 4, so a move from 3.5 to 4.5 ends at 4.
  glm::vec3 mn = sceneBounds.min() + h, mx = sceneBounds.max() - h;
  // A clue larger than the scene makes lo exceed hi, which std::clamp does not allow; these
  // comparisons still return one of the limits.
  auto clampAxis = [](float v, float lo, float hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
  };
  return {clampAxis(currentPosition.x + dir.x * distance, mn.x, mx.x),
          clampAxis(currentPosition.y + dir.y * distance, mn.y, mx.y),
          clampAxis(currentPosition.z + jitter, mn.z, mx.z)};
}

}  // namespace kh
