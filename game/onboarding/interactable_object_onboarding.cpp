/*
 * Runs the lesson as one chain of coroutines: StartOnboardingSequence waits for a free screen and
 * picks a target, FocusOnObject flies the camera there and dims the view, and WaitForInteraction
 * watches the presses and then lets go. The steps share handles to the camera, its controller and
 * the overlay, and test handles again after waiting, since objects can vanish between frames.
 * InteractionDetection::tutorialFocus limits what answers a press meanwhile. OnDisable may cut the
 * chain at any point, so it does its own tidying.
 */
#include "game/onboarding/interactable_object_onboarding.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "game/effects/motion_preference.h"
#include "game/clues/level.h"
#include "game/core/main_controller.h"
#include "game/hint/hint_booster.h"
#include "game/interaction/camera_controller.h"
#include "game/interaction/interaction_detection.h"
#include "game/interaction/interactive_object.h"
#include "game/onboarding/hint_onboarding.h"
#include "game/onboarding/tutorial_easing.h"
#include "game/onboarding/tutorial_taps.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/mesh.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace kh {

namespace {

constexpr const char* kTag = "InteractableObjectOnboarding: ";

std::string Text(glm::vec2 v) {
  char b[64];
  std::snprintf(b, sizeof b, "(%.2f, %.2f)", v.x, v.y);
  return b;
}

std::string Text(glm::vec3 v) {
  char b[96];
  std::snprintf(b, sizeof b, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
  return b;
}

// Replaces the whole colour, not just the alpha, so the dim is black whatever tint the image had
// before.
void SetOverlayAlpha(Image& image, float alpha) {
  image.color = glm::vec4(0.0f, 0.0f, 0.0f, alpha);
}

// Something else holds the camera or the screen: the hint mode, or the hint tutorial's layer.
bool SomethingElseBusy(Scene& scene) {
  if (HintBooster::Instance && HintBooster::Instance->IsHintActive()) return true;
  auto* hint = scene.FindObjectOfType<HintOnboarding>();
  // The Guide step does not count as busy, because the layer is down by then; an open hint mode is
  // caught by the test above.
  return hint && hint->enabled() && hint->Running() && hint->step() != HintOnboarding::Step::Guide;
}

// The press is on the object: its collider is the first thing the ray meets, or comes right after
// colliders of the items it holds.
bool PressReaches(const Camera& camera, glm::vec2 screen, const InteractiveObject& target) {
  // The order of the hits decides the result. An item of the target followed by the target gives
  // true, while a wall followed by the target stops at the wall and gives false.
  for (const RaycastHit& hit : Physics::RaycastAll(camera.ScreenPointToRay(screen))) {
    GameObject* object = hit.gameObject();
    if (!object) continue;
    // The component is looked up on the hit object itself, so the target's collider has to sit on
    // the same object as its InteractiveObject.
    if (object->GetComponent<InteractiveObject>() == &target) return true;
    const bool inside =
        std::any_of(target.itemColliders.begin(), target.itemColliders.end(),
                    [&](const Handle<Collider>& c) { return c.get() == hit.collider; });
    if (!inside) return false;
  }
  return false;
}

}  // namespace

const char* InteractableObjectOnboarding::StepName() const {
  switch (step_) {
    case Step::Wait:
      return "wait";
    case Step::Flight:
      return "flight";
    case Step::Spotlight:
      return "spotlight";
    case Step::Tap:
      return "tap";
    case Step::Closing:
      return "closing";
    default:
      return nullptr;
  }
}

void InteractableObjectOnboarding::Awake() {
  // A copy of its own, so moving the hole never changes the shared material.
  if (spotlightOverlay && spotlightOverlay->material && !spotlightMaterial) {
    // Made only while spotlightMaterial is empty, so running Awake again from OnEnable does not
    // copy the copy.
    spotlightMaterial = std::make_shared<Material>(*spotlightOverlay->material);
    spotlightOverlay->material = spotlightMaterial;
  }
  sceneCamera = Camera::main();
}

void InteractableObjectOnboarding::OnEnable() {
  // Tries the setup again when the material or the main camera was not there the first time.
  if (!spotlightMaterial || !sceneCamera) Awake();
  StartCoroutine(StartOnboardingSequence());
}

void InteractableObjectOnboarding::OnDisable() {
  // Stopping the routines also drops the closing part of WaitForInteraction, which is why the
  // overlay, the hand and the camera are dealt with here.
  StopAllCoroutines();
  // Cut short (the level left, the component switched off): nothing of it may stay on screen or
  // keep the camera from the player.
  if (spotlightOverlay) spotlightOverlay->gameObject()->SetActive(false);
  if (pointingHand) pointingHand->gameObject()->SetActive(false);
  // isActive holds only while the sequence is under way, so switching off a finished tutorial
  // leaves the camera controller as it is.
  if (isActive) GiveRoomBack();
  isActive = false;
  if (step_ != Step::Off) step_ = Step::Done;
}

InteractiveObject* InteractableObjectOnboarding::ChooseTarget() const {
  Level* level = scene().FindObjectOfType<Level>();
  // A named object wins only if it carries an InteractiveObject. Otherwise the choice falls to
  // interactiveObjects, which StartOnboardingSequence fills, so before that the result may be
  // null.
  if (level && level->interactiveOnboardingTarget)
    if (auto* named = level->interactiveOnboardingTarget->GetComponent<InteractiveObject>())
      return named;
  return interactiveObjects.empty() ? nullptr : interactiveObjects.front().get();
}

void InteractableObjectOnboarding::GiveRoomBack() {
  if (InteractionDetection::tutorialFocus) InteractionDetection::tutorialFocus.reset();
  CameraController* controller = cameraController.get();
  // cameraController is not set until the opening waits are over, so a tutorial cut short earlier
  // has to search the scene.
  if (!controller) controller = scene().FindObjectOfType<CameraController>();
  if (controller) controller->SetEnabled(true);
}

Routine InteractableObjectOnboarding::StartOnboardingSequence() {
  isActive = true;
  step_ = Step::Wait;
  co_await WaitForSeconds{kStartDelay};
  // The hint mode or the hint tutorial may hold the screen: the camera is taken once they let go.
  for (bool waited = true; waited;) {
    // The loop ends only after a pass that found nothing busy. If a hint closes at 10 s, the delay
    // runs to 11.25 s and everything is tested again, since another hint may have opened in
    // between.
    waited = false;
    while (SomethingElseBusy(scene()) || MainController::CurrentState() == GameState::Levelfail) {
      waited = true;
      co_await NextFrame{};
    }
    // A hint hands the camera back a second after its mode closes; that hand-over comes first.
    if (waited) co_await WaitForSeconds{kAfterHintDelay};
  }
  // Gathered after the waits so that the list matches the room as it is now; clearing it avoids
  // duplicates when the tutorial is enabled again.
  interactiveObjects.clear();
  for (InteractiveObject* o : scene().FindObjectsOfType<InteractiveObject>())
    interactiveObjects.push_back(o);
  cameraController = scene().FindObjectOfType<CameraController>();
  // Nothing has been taken yet at this point, neither the focus nor the camera, so ending here
  // needs no hand-over.
  if (interactiveObjects.empty() || MainController::CurrentState() != GameState::Gameplay) {
    isActive = false;
    step_ = Step::Done;
    co_return;
  }
  // Held through a handle because the object has to be tested again after each long wait below.
  Handle<InteractiveObject> target = ChooseTarget();
  if (!target || target->isOpen) {
    // Missing, or already opened by the player: there is nothing left to teach.
    isActive = false;
    step_ = Step::Done;
    co_return;
  }
  co_await FocusOnObject(target);
  co_await WaitForInteraction(target);
  isActive = false;
  step_ = Step::Done;
}

Routine InteractableObjectOnboarding::FocusOnObject(Handle<InteractiveObject> targetObject) {
  step_ = Step::Flight;
  // Only the taught object answers a press from now until it is tapped.
  InteractionDetection::tutorialFocus = targetObject->gameObject();
  if (cameraController) {
    Log::Info("InteractableObjectOnboarding: Disabling camera controller");
    // Switched off before the flight, so the controller is not working on the camera while
    // MoveCameraToObject moves it.
    cameraController->SetEnabled(false);
  }
  co_await MoveCameraToObject(targetObject);
  if (!targetObject) co_return;
  step_ = Step::Spotlight;
  if (pointingHand) {
    ShowHand(pointingHand->gameObject());
    if (auto* group = pointingHand->gameObject()->GetComponent<CanvasGroup>()) group->alpha = 1.0f;
  }
  co_await ShowSpotlight();
  if (!targetObject || !sceneCamera) co_return;
  const glm::vec3 world = targetObject->transform().position();
  // Converted after the flight, because the object's place on screen depends on where the camera
  // ended up.
  const glm::vec3 screen = sceneCamera->WorldToScreenPoint(world);
  Log::Info("InteractableObjectOnboarding: World pos: {0}, Screen pos: {1}", Text(world),
            Text(glm::vec2(screen)));
  if (!hudCanvas) co_return;
  // The canvas's own camera converts: none for a canvas drawn over the screen.
  Canvas* canvas = hudCanvas->canvas();
  const Camera* canvasCamera = canvas && canvas->renderMode != RenderMode::ScreenSpaceOverlay
                                   ? canvas->worldCamera
                                   : nullptr;
  glm::vec2 local(0.0f);
  RectTransformUtility::ScreenPointToLocalPointInRectangle(hudCanvas.get(), glm::vec2(screen),
                                                           canvasCamera, local);
  Log::Info("InteractableObjectOnboarding: Canvas pos: {0}", Text(local));
  UpdateSpotlightPosition(local);
}

Routine InteractableObjectOnboarding::MoveCameraToObject(Handle<InteractiveObject> targetObject) {
  Handle<Camera> cam = sceneCamera;
  if (!cam || !targetObject) co_return;
  glm::vec3 point = targetObject->transform().position();
  // The middle of what is drawn is a better aim than the transform's position, which may lie at an
  // edge or a hinge.
  if (auto* renderer = targetObject->gameObject()->GetComponent<Renderer>()) point = renderer->bounds().center;
  point.z += cam->heightLean() * point.y;  // where a pitched view shows it
  const glm::vec3 forward = cam->transform().forward();
  // Slides the point along the view axis to the camera's present depth, so the camera moves
  // sideways and not nearer. Looking straight down from (0, 10, 0) at (3, 1, 2), the dot product
  // is -9 and the target becomes (3, 10, 2).
  const glm::vec3 target = point + forward * glm::dot(forward, cam->transform().position() - point);
  Log::Info("InteractableObjectOnboarding: Moving camera to {0}, zoom to {1}", Text(target),
            cameraZoomSize);
  const glm::vec3 startPos = cam->transform().position();
  const float startSize = cam->orthographicSize;
  const float duration = MotionPreference::FlightTime(cameraMoveDuration);
  // With a duration of zero the body is skipped, so nothing is divided by zero and the lines after
  // the loop place the camera at once.
  for (float elapsed = 0.0f; elapsed < duration;) {
    elapsed += Time::deltaTime;
    const float k = SmoothStep01(elapsed / duration);
    cam->transform().SetPosition(startPos + (target - startPos) * k);
    cam->orthographicSize = startSize + (cameraZoomSize - startSize) * k;
    co_await NextFrame{};
    if (!cam) co_return;
  }
  // Sets the exact end values, since the last frame seldom lands right on the duration.
  cam->transform().SetPosition(target);
  cam->orthographicSize = cameraZoomSize;
  Log::Info("InteractableObjectOnboarding: Camera movement complete");
}

Routine InteractableObjectOnboarding::ShowSpotlight() {
  if (!spotlightOverlay) {
    Log::Error("InteractableObjectOnboarding: spotlightOverlay is null!");
    co_return;
  }
  Log::Info("InteractableObjectOnboarding: Showing spotlight overlay");
  Handle<Image> overlay = spotlightOverlay;
  overlay->gameObject()->SetActive(true);
  // Made transparent in the same frame it is activated, so the dim does not flash at full strength
  // before fading in.
  SetOverlayAlpha(*overlay, 0.0f);
  for (float elapsed = 0.0f; elapsed < transitionDuration;) {
    elapsed += Time::deltaTime;
    // With the default 0.5 s, an elapsed 0.25 s gives half of kSpotlightAlpha. The clamp keeps a
    // long last frame from going past the full value.
    SetOverlayAlpha(*overlay,
                    kSpotlightAlpha * std::clamp(elapsed / transitionDuration, 0.0f, 1.0f));
    co_await NextFrame{};
    if (!overlay) co_return;
  }
  SetOverlayAlpha(*overlay, kSpotlightAlpha);
  Log::Info("InteractableObjectOnboarding: Spotlight overlay fully visible");
}

void InteractableObjectOnboarding::UpdateSpotlightPosition(glm::vec2 canvasPosition) {
  if (!spotlightMaterial) {
    Log::Error("InteractableObjectOnboarding: spotlightMaterial is null!");
    return;
  }
  const float w = hudCanvas ? hudCanvas->rect().width : 0.0f;
  const float h = hudCanvas ? hudCanvas->rect().height : 0.0f;
  // Without a canvas, or before it has a size, the division below would have no meaning, so the
  // material keeps its earlier values.
  if (w <= 0.0f || h <= 0.0f) return;
  // Moves the origin from the canvas's centre to its corner and scales to 0..1. On a canvas 1080
  // wide, x = 270 becomes (270 + 540) / 1080 = 0.75, and x = -540 becomes 0.
  const glm::vec2 normalised((canvasPosition.x + w / 2.0f) / w, (canvasPosition.y + h / 2.0f) / h);
  Log::Info("InteractableObjectOnboarding: Normalized pos: {0}, Radius: {1}, Softness: {2}",
            Text(normalised), spotlightRadius, spotlightSoftness);
  // Goes to the overlay's own copy made in Awake. The property names have to match those of the
  // shader.
  spotlightMaterial->SetVector("_Center", glm::vec4(normalised, 0.0f, 0.0f));
  spotlightMaterial->SetFloat("_Radius", spotlightRadius);
  spotlightMaterial->SetFloat("_Softness", spotlightSoftness);
}

Routine InteractableObjectOnboarding::WaitForInteraction(Handle<InteractiveObject> targetObject) {
  if (!targetObject) co_return;
  step_ = Step::Tap;
  // Copied now because the object may be gone by the time the later messages are logged.
  const std::string name = targetObject->gameObject()->name();
  Log::Info("InteractableObjectOnboarding: Waiting for interaction with {0}", name);
  bool seen = false;
  // Counts the presses on the room that miss the target over the whole wait; frames without a
  // press add nothing.
  int refused = 0;
  while (!seen) {
    // Leaving by a break keeps seen false, so the object is not opened, but the closing steps
    // below still run.
    if (!targetObject) break;
    // The player opened the hint mode instead: the hint takes the camera, the lesson steps aside.
    if (HintBooster::Instance && HintBooster::Instance->IsHintActive()) break;
    if (auto press = PressOnRoomThisFrame(); press && sceneCamera) {
      if (PressReaches(*sceneCamera, *press, *targetObject)) {
        Log::Info("InteractableObjectOnboarding: {0} was interacted with!", name);
        seen = true;
      } else if (++refused >= kRefusedPressesBeforeLettingGo) {
        // The player keeps trying something else: the tutorial steps aside rather than trap them.
        Log::Info("InteractableObjectOnboarding: {0} was not tapped; handing the room back", name);
        break;
      }
    }
    co_await NextFrame{};
  }
  if (seen) {
    // The tap detection opens the object at the finger's release, while the focus still names
    // it; should the release not open it (the finger slid off), the press on it still does, as
    // the player was told it would.
    while (Input::GetMouseButton(0)) co_await NextFrame{};
    // Toggle would shut an object that the release has just opened, so it is called only when the
    // object is neither open nor moving.
    if (targetObject && !targetObject->isOpen && !targetObject->isAnimating) targetObject->Toggle();
  }
  step_ = Step::Closing;
  // Released after the opening above, which relies on the focus, and before the fades, so the room
  // answers again without waiting for them.
  if (InteractionDetection::tutorialFocus) InteractionDetection::tutorialFocus.reset();
  // The fades run one after the other: with the default 0.5 s and the hand's 0.3 s, the camera
  // comes back after about 0.8 s.
  co_await HideSpotlight();
  co_await HidePointingHand();
  if (cameraController) {
    Log::Info("InteractableObjectOnboarding: Re-enabling camera controller");
    cameraController->SetEnabled(true);
    Log::Info("InteractableObjectOnboarding: Camera controller enabled state: {0}",
              cameraController->enabled());
  } else {
    Log::Error("InteractableObjectOnboarding: cameraController is null when trying to re-enable!");
  }
}

Routine InteractableObjectOnboarding::HideSpotlight() {
  Handle<Image> overlay = spotlightOverlay;
  if (!overlay) co_return;
  // Starts from the alpha the overlay has now, so a dim that is not at full strength fades without
  // a jump.
  const glm::vec4 start = overlay->color;
  for (float elapsed = 0.0f; elapsed < transitionDuration;) {
    elapsed += Time::deltaTime;
    overlay->color = glm::vec4(
        glm::vec3(start), start.a * (1.0f - std::clamp(elapsed / transitionDuration, 0.0f, 1.0f)));
    co_await NextFrame{};
    if (!overlay) co_return;
  }
  overlay->gameObject()->SetActive(false);
}

Routine InteractableObjectOnboarding::HidePointingHand() {
  Handle<RectTransform> hand = pointingHand;
  if (!hand) co_return;
  auto* found = hand->gameObject()->GetComponent<CanvasGroup>();
  // The canvas group is optional. Without one there is no alpha to fade, so the hand disappears at
  // once.
  if (!found) {
    hand->gameObject()->SetActive(false);
    co_return;
  }
  Handle<CanvasGroup> group(found);
  const float start = group->alpha;
  for (float elapsed = 0.0f; elapsed < kHandFade;) {
    elapsed += Time::deltaTime;
    group->alpha = start * (1.0f - std::clamp(elapsed / kHandFade, 0.0f, 1.0f));
    co_await NextFrame{};
    if (!group) co_return;
  }
  // The alpha stays at zero after this, which is why FocusOnObject sets it back to one when it
  // shows the hand.
  group->alpha = 0.0f;
  group->gameObject()->SetActive(false);
}

}  // namespace kh
