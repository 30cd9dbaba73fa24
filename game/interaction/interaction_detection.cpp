#include "game/interaction/interaction_detection.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <glm/geometric.hpp>

#include "game/clues/clue_element.h"
#include "game/clues/clue_manager.h"
#include "game/feedback/haptic_controller.h"
#include "game/feedback/sounds_controller.h"
#include "game/hud/ui_controller.h"
#include "game/interaction/breakable_object.h"
#include "game/interaction/camera_controller.h"
#include "game/interaction/interactive_object.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/ui/event_system.h"

namespace kh {

namespace {
// A hold measured in whole frames may sum to a hair above the limit it exactly reaches.
constexpr float kHoldTolerance = 1e-4f;

bool NamedVisual(const std::string& name) {
  static const std::string visual = "visual";
  return name.size() == visual.size() &&
         std::equal(name.begin(), name.end(), visual.begin(),
                    [](char a, char b) { return std::tolower((unsigned char)a) == b; });
}

// An open chest shows what is inside: the body of an open openable (the parent of the lid or
// door) does not hide the openable's items further along the ray.
bool OpenBodyShowsItemBehind(const GameObject& obj, const std::vector<RaycastHit>& hits, size_t from) {
  for (Transform* child : obj.transform().children()) {
    auto* openable = child->gameObject()->GetComponent<InteractiveObject>();
    if (!openable || !openable->isOpen || openable->itemColliders.empty()) continue;
    for (size_t i = from + 1; i < hits.size(); ++i)
      for (const Handle<Collider>& item : openable->itemColliders)
        if (item.get() == hits[i].collider) return true;
  }
  return false;
}
}  // namespace

float LerpAngleShortest(float a, float b, float s) {
  float d = std::fmod(b - a, 360.0f);
  if (d < 0.0f) d += 360.0f;
  if (d > 180.0f) d -= 360.0f;
  return a + d * std::clamp(s, 0.0f, 1.0f);
}

TapChoice ChooseTap(const std::vector<RaycastHit>& hits) {
  // Hits are walked nearest first, so a clue behind a wall, a closed drawer front or another
  // object is not found: the first solid thing on the ray decides. A clue that is not in play
  // only shows where it is tapped and does not hide what lies behind its (enlarged) tap area.
  TapChoice choice;
  for (size_t i = 0; i < hits.size(); ++i) {
    const RaycastHit& h = hits[i];
    GameObject* obj = h.gameObject();
    if (!obj) continue;
    // A breakable-mode openable on a container only marks it: the container answers the tap.
    auto* openable = obj->GetComponent<InteractiveObject>();
    if (openable && openable->IsBreakable() && obj->GetComponent<BreakableObject>()) openable = nullptr;
    if (openable) {
      choice.interactive = true;
      choice.openable = openable;
      if (!choice.clue) choice.collider = h.collider;
      break;
    }
    if (auto* clue = obj->GetComponent<ClueElement>()) {
      // A clue still shut in its container is reached through the container, which comes first.
      BreakableObject* box = clue->breakableObject.get();
      if (box && box->holdsClue()) {
        choice.breakable = box;
        if (!choice.clue) choice.collider = h.collider;
        break;
      }
      // Shut in a closed drawer or an unbroken container that cannot be tapped yet: the clue is
      // not there to touch, even where its grown tap area pokes out; the lid behind it answers.
      if (clue->IsShutIn()) continue;
      if (clue->isTarget) {
        choice.clue = clue;
        choice.collider = h.collider;
        break;
      }
      if (!choice.clue) {
        choice.clue = clue;
        choice.collider = h.collider;
      }
      continue;
    }
    if (auto* box = obj->GetComponent<BreakableObject>()) {
      choice.breakable = box;
      if (!choice.clue) choice.collider = h.collider;
      break;
    }
    if (OpenBodyShowsItemBehind(*obj, hits, i)) continue;
    if (!choice.clue) choice.collider = h.collider;
    break;
  }
  return choice;
}

bool InteractionDetection::PointerOverUI() const {
  EventSystem* events = EventSystem::current();
  if (!events) return false;
  if (Input::touchCount() > 0) return events->IsPointerOverGameObject(Input::GetTouch(0).fingerId);
  if (Input::GetMouseButtonDown(0)) return events->IsPointerOverGameObject(-1);
  return false;
}

bool InteractionDetection::MayAnswer(const GameObject& obj) const {
  // A tutorial pointing at one object holds the camera while it waits for that tap: the object
  // it points at answers, nothing else does.
  if (tutorialFocus) return TutorialAllows(&obj);
  const auto* camera = scene().FindObjectOfType<CameraController>(true);
  return !camera || (camera->isActiveAndEnabled() && !camera->controlsLocked);
}

void InteractionDetection::Update() {
  const bool overUI = PointerOverUI();
  if (Input::GetMouseButtonDown(0)) {
    if (overUI) {
      // A press on the HUD starts no tap: nothing of an earlier press may be replayed by its
      // release, and no hold time is carried over.
      ClearChoice();
      gestureOnScene_ = false;
      _fingerDownTimer = 0.0f;
    } else {
      Press(Input::mousePosition());
    }
  }
  if (Input::touchCount() > 1) gestureMultiTouch_ = true;
  if (Input::GetMouseButton(0) && !overUI && gestureOnScene_) _fingerDownTimer += Time::deltaTime;
  if (Input::GetMouseButtonUp(0)) {
    if (!overUI && gestureOnScene_) Release(Input::mousePosition());
    // Every gesture ends here, on the room or on the UI: the next one starts from nothing.
    _fingerDownTimer = 0.0f;
    _hitInteractive = false;
    gestureOnScene_ = false;
    gestureMultiTouch_ = Input::touchCount() > 1;
  }
}

void InteractionDetection::Press(glm::vec3 position) {
  gestureOnScene_ = true;
  gestureMultiTouch_ = Input::touchCount() > 1;
  _fingerDownTimer = 0.0f;
  _tapPosition = {position.x, position.y, 0.0f};
  ClearChoice();
  Camera* camera = Camera::main();
  if (!camera) return;
  ChooseFromHits(Physics::RaycastAll(camera->ScreenPointToRay(_tapPosition)));
  refusedByTutorial_ = !ChoiceAllowedByTutorial();
}

void InteractionDetection::ChooseFromHits(const std::vector<RaycastHit>& hits) {
  TapChoice c = ChooseTap(hits);
  _clueElement = c.clue;
  _breakableObject = c.breakable;
  openable_ = c.openable;
  hitCollider_ = c.collider;
  _hitInteractive = c.interactive;
}

bool InteractionDetection::TutorialAllows(const GameObject* object) {
  const GameObject* focus = tutorialFocus.get();
  if (!focus) return true;
  for (const Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
    if (t->gameObject() == focus) return true;
  return false;
}

bool InteractionDetection::ChoiceAllowedByTutorial() const {
  if (!tutorialFocus) return true;
  const Collider* collider = hitCollider_.get();
  const GameObject* hit = _clueElement ? _clueElement->gameObject()
                          : _breakableObject ? _breakableObject->gameObject()
                          : collider ? collider->gameObject()
                                     : nullptr;
  return TutorialAllows(hit);
}

void InteractionDetection::ClearChoice() {
  refusedByTutorial_ = false;
  _clueElement.reset();
  _breakableObject.reset();
  openable_.reset();
  hitCollider_.reset();
  _hitInteractive = false;
}

void InteractionDetection::Release(glm::vec3 position) {
  glm::vec2 moved = glm::vec2(position) - glm::vec2(_tapPosition);
  // A drag pans and a pinch zooms: neither touches anything in the room.
  if (glm::length(moved) >= kMaxTapDistance || gestureMultiTouch_) return;
  if (_hitInteractive) {
    // Opening is not a find: it needs neither a short hold nor the tap gate, and never counts
    // as a wrong tap.
    if (InteractiveObject* openable = openable_.get(); openable && MayAnswer(*openable->gameObject()))
      openable->Toggle();
    return;
  }
  bool isTap = _fingerDownTimer <= _clickTime + kHoldTolerance && ClueManager::CanTap;
  if (!isTap) return;
  Collider* collider = hitCollider_.get();
  // A tutorial is pointing at one thing: a tap elsewhere neither finds nor costs anything, also
  // when the tutorial let go between the press and the release.
  if (refusedByTutorial_ || !ChoiceAllowedByTutorial()) return;
  if (!collider) {
    if (!JustFoundHere(position)) WrongTapDetected();
    return;
  }
  if (BreakableObject* box = _breakableObject.get(); box && box->gameObject() == collider->gameObject()) {
    if (MayAnswer(*box->gameObject())) box->OnBreakableClicked();
    return;
  }
  if (collider->gameObject()->GetComponent<InteractiveObject>()) return;
  if (BreakableObject* box = _breakableObject.get()) {
    if (MayAnswer(*box->gameObject())) box->OnBreakableClicked();
    return;
  }
  if (ClueElement* clue = _clueElement.get()) {
    if (clue->isTarget) {
      if (SoundsController::instance) SoundsController::instance->PlaySound(SoundsController::instance->tapCorrect);
      lastFindAt_ = glm::vec2(position);
      lastFindTime_ = Time::time;
      clue->ClueDetected();
      return;
    }
  }
  if (JustFoundHere(position)) return;
  WrongTapDetected();
}

bool InteractionDetection::JustFoundHere(glm::vec3 position) const {
  // The second click of a double click on a find lands on the spot the clue has just left.
  return lastFindTime_ >= 0.0 && Time::time - lastFindTime_ <= kAfterFindGrace + 1e-6 &&
         glm::length(glm::vec2(position) - lastFindAt_) < kMaxTapDistance;
}

void InteractionDetection::WrongTapDetected() {
  ++wrongTaps_;
  if (SoundsController::instance) SoundsController::instance->PlaySound(SoundsController::instance->tapWrong);
  if (HapticController::instance) HapticController::instance->HapticMedium();
  GameObject* icon = UIController::instance ? UIController::instance->ShowWrongTapFx(_tapPosition) : nullptr;
  if (Collider* collider = hitCollider_.get(); collider && !NamedVisual(collider->gameObject()->name()))
    StartNod(&collider->gameObject()->transform());
  if (icon) StartCoroutine(ScaleAndDeactivateWrongIcon(icon));
  OnWrongTap.Raise();
}

void InteractionDetection::StartNod(Transform* target) {
  const std::uint64_t key = target->gameObject()->id();
  glm::quat rest = target->localRotation;
  if (auto running = nods_.find(key); running != nods_.end()) {
    // A second nod of a nodding object restarts from the pose it had before the first, so the
    // object always comes back upright.
    rest = running->second.restRotation;
    StopCoroutine(running->second.routine);
    target->localRotation = rest;
  }
  nods_[key].restRotation = rest;
  Coroutine c = StartCoroutine(RotateTiltX(target->gameObject(), rest, kNodAngle, kNodDuration, key));
  if (auto entry = nods_.find(key); entry != nods_.end()) entry->second.routine = c;
}

Routine InteractionDetection::RotateTiltX(Handle<GameObject> target, glm::quat restRotation,
                                          float xAngle, float totalDuration, std::uint64_t key) {
  const glm::vec3 e0 = Transform::ToEuler(restRotation);
  const float half = std::max(totalDuration * 0.5f, 0.0001f);
  for (int phase = 0; phase < 2; ++phase) {
    const float from = phase == 0 ? e0.x : e0.x + xAngle;
    const float to = phase == 0 ? e0.x + xAngle : e0.x;
    float t = 0.0f;
    while (t < half) {
      if (!target) {
        nods_.erase(key);
        co_return;
      }
      t += Time::deltaTime;
      float u = std::clamp(t / half, 0.0f, 1.0f);
      float s = u * u * (3.0f - 2.0f * u);
      target->transform().SetLocalEulerAngles({LerpAngleShortest(from, to, s), e0.y, e0.z});
      co_await NextFrame{};
    }
  }
  if (target) target->transform().localRotation = restRotation;
  nods_.erase(key);
}

Routine InteractionDetection::ScaleAndDeactivateWrongIcon(Handle<GameObject> icon) {
  if (!icon) co_return;
  const glm::vec3 s0 = icon->transform().localScale;
  co_await WaitForSeconds{0.35f};
  const float duration = 0.3f;
  float elapsed = 0.0f;
  while (elapsed < duration) {
    if (!icon) co_return;
    elapsed += Time::deltaTime;
    float p = std::min((elapsed / duration) * (elapsed / duration), 1.0f);
    icon->transform().localScale = s0 + (glm::vec3(0.0f) - s0) * p;
    co_await NextFrame{};
  }
  if (!icon) co_return;
  icon->transform().localScale = glm::vec3(0.0f);
  icon->SetActive(false);
  co_await WaitForSeconds{0.1f};
  if (icon) scene().Destroy(icon.get());
}

}  // namespace kh
