#include "game/hint/hint_booster.h"

#include <algorithm>

#include "game/effects/motion_preference.h"
#include "game/clues/clue_element.h"
#include "game/clues/clue_manager.h"
#include "game/clues/level.h"
#include "game/feedback/haptic_controller.h"
#include "game/feedback/sounds_controller.h"
#include "game/core/main_controller.h"
#include "game/core/save_system.h"
#include "game/core/screen_area.h"
#include "game/goals/clue_list_item.h"
#include "game/goals/panel_minimize_controller.h"
#include "game/hud/ui_controller.h"
#include "game/interaction/interactive_object.h"
#include "game/interaction/camera_controller.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/mesh.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"

namespace kh {

namespace {

constexpr int kHintCost = 25;  // coins
constexpr float kFocusFlight = 0.5f;
constexpr float kFocusZoom = 0.6f;
constexpr float kMinFocusSize = 3.0f;
constexpr float kCameraBackDelay = 1.0f;
constexpr glm::vec2 kHiddenHole{100000.0f, 100000.0f};
constexpr float kDimAlpha = 0.75f;
// The darkening overlay with a soft circular hole; the renderer knows it by this part of its name.
constexpr const char* kSpotlightShader = "CircleHoleOverlay";

// Smoothstep: 0.25 gives about 0.156 and 0.5 gives 0.5. The clamp acts on the result, not on u, so
// u has to stay within 0 to 1 (1.2 would give 0.864). The loops below keep to that by running only
// while elapsed < duration.
float Smooth(float u) { return std::clamp(u * u * (3.0f - 2.0f * u), 0.0f, 1.0f); }

// Takes a pointer to the member, so a caller can name a clip without first checking that a sound
// controller exists.
void PlayClip(const SoundsController::Clip SoundsController::*clip) {
  if (SoundsController* s = SoundsController::instance) s->PlaySound(s->*clip);
}

}  // namespace

// Only asks, nothing is deducted. The order matters: before the tutorial is done the balance is
// not looked at; afterwards one free hint or the full price is enough, so with no free hints 24
// coins fail and 25 pass.
bool HintBooster::CanAffordHint() {
  SaveSystem* save = SaveSystem::instance;
  if (!save) return false;
  if (!save->IsHintTutorialDone()) return true;
  return save->GetFreeHintsRemaining() > 0 || save->GetSavedCoins() >= kHintCost;
}

// A size of 10 becomes 6, while 4 would become 2.4 and is held at 3. A view already tighter than
// the minimum, say 2, widens to 3. The max in the upper bound keeps it from falling below the
// lower one, which std::clamp requires.
float HintBooster::FocusOrthoSize(float current) {
  return std::clamp(current * kFocusZoom, kMinFocusSize, std::max(current, kMinFocusSize));
}

glm::vec3 HintBooster::FocusPosition(glm::vec3 cameraPos, glm::vec3 forward, glm::vec3 cluePoint,
                                     float lean) {
  // Where the point shows on screen, as the camera's own axis sees it.
  cluePoint.z += lean * cluePoint.y;
  // Slides back from the point along the view axis until the camera's old depth is reached, so
  // only the sideways place changes. With the camera at (0, 0, -10), forward (0, 0, 1) and the
  // point at (3, 2, 0) without lean, the result is (3, 2, -10). Forward must be of unit length.
  return cluePoint + forward * glm::dot(forward, cameraPos - cluePoint);
}

// The listener holds a handle instead of a bare this, so a click that comes after the component is
// gone does nothing.
void HintBooster::Awake() {
  Instance = this;
  if (hintButton) {
    Handle<HintBooster> self(this);
    hintButton->onClick.Add([self] {
      if (self) self->ActivateHintBooster();
    });
  }
}

void HintBooster::OnDestroy() {
  // Another booster may have taken the slot in its own Awake by now; its entry must stay.
  if (Instance == this) Instance = nullptr;
}

void HintBooster::Start() {
  _minimizeController = scene().FindObjectOfType<PanelMinimizeController>();
  hintOverlayAnimator = hintOverlay ? hintOverlay->GetComponent<Animator>() : nullptr;
  if (Camera* main = Camera::main())
    cameraController = main->gameObject()->GetComponent<CameraController>();
  // Needs the controller found just above. The main camera is the fallback, and FocusItem asks for
  // it once more if this handle is empty.
  sceneCamera =
      cameraController && cameraController->cam ? cameraController->cam.get() : Camera::main();
  // A private copy, so animating the hole never changes the shared material.
  if (spotlightOverlay && spotlightOverlay->material)
    spotlightOverlay->material = std::make_shared<Material>(*spotlightOverlay->material);
  // Comes after the copy, so the checks look at the material that will really be animated.
  ValidateSpotlightSetup();
}

void HintBooster::ActivateHintBooster() {
  if (isHintActive || !CanAffordHint()) return;
  // An ended level takes no hint: the bulb can still be pressed in the moment a level is won or
  // lost, before the HUD slides away.
  if (LevelEnded()) return;
  isHintActive = true;
  _clueItemsList = ClueManager::Instance ? ClueManager::Instance->CluesList()
                                         : std::vector<Handle<ClueListItem>>{};
  if (minimizeButton) minimizeButton->interactable = false;
  if (itemSlotOverlay) itemSlotOverlay->SetActive(true);
  levelData = scene().FindObjectOfType<Level>();
  if (_minimizeController) {
    // The panel comes up for the hint, and the fold button must then fold it on its next tap.
    _minimizeController->isMinimized = false;
    StartCoroutine(_minimizeController->AnimatePanel(false));
  }
  if (hintOverlay) hintOverlay->SetActive(true);
  if (hintButton) hintButton->gameObject()->SetActive(false);
  if (hintOverlayAnimator) hintOverlayAnimator->SetTrigger("Open");
  if (spotlightOverlay) {
    spotlightOverlay->gameObject()->SetActive(true);
    SetSpotlightCenterLocal(kHiddenHole);
    UpdateSpotlightRadius(spotlightRadius, spotlightSoftness);
    ResetSpotlightAlpha();
  }
  SetAlternateBackgroundPattern();
  PlayClip(&SoundsController::button);
  if (HapticController::instance) HapticController::instance->HapticMedium();
}

void HintBooster::Update() {
  if (!isHintActive || focusing_) return;
  // A level won or failed with the hint mode open (a clue found by a tap just before, the clock
  // run out) closes it, as its close button does: nothing was paid, and the end of the level
  // has the screen.
  if (LevelEnded()) {
    StartCoroutine(CloseHintPanel(false));
    return;
  }
  if (!ClueManager::Instance) return;
  // A row laid out while the hint mode is open (a new set arriving) joins it: without this it
  // could never be picked, and a hint opened just before a new set would be stuck open.
  int count = 0;
  for (const Handle<ClueListItem>& row : _clueItemsList)
    if (row && !row->isUsedForHint) ++count;
  for (const Handle<ClueListItem>& row : ClueManager::Instance->CluesList()) {
    if (!row || std::find(_clueItemsList.begin(), _clueItemsList.end(), row) != _clueItemsList.end())
      continue;
    _clueItemsList.push_back(row);
    row->ToggleButtonState(true);
    row->SetHintBoosterVisualState(true, !row->isUsedForHint && count++ % 2 == 0);
  }
}

void HintBooster::SetAlternateBackgroundPattern() {
  int count = 0;
  for (Handle<ClueListItem>& row : _clueItemsList) {
    if (!row) continue;
    row->ToggleButtonState(true);
    // A used row gets the hint look but does not advance the count: for unused, used, unused, only
    // the first is highlighted, as the third has count 1.
    if (row->isUsedForHint) {
      row->SetHintBoosterVisualState(true, false);
    } else {
      row->SetHintBoosterVisualState(true, count % 2 == 0);
      ++count;
    }
  }
}

void HintBooster::On_ClickHintCloseButton() {
  // Closing while a focus runs would leave the focus to close an already closed panel.
  if (focusing_) return;
  StartCoroutine(CloseHintPanel());
}

bool HintBooster::LevelEnded() {
  const GameState state = MainController::CurrentState();
  return state == GameState::Levelwin || state == GameState::Levelfail;
}

Routine HintBooster::CloseHintPanel(bool withSound) {
  isHintActive = false;
  if (minimizeButton) minimizeButton->interactable = true;
  if (itemSlotOverlay) itemSlotOverlay->SetActive(false);
  for (Handle<ClueListItem>& row : _clueItemsList) {
    if (!row) continue;
    row->ToggleButtonState(false);
    row->SetHintBoosterVisualState(false, false);
  }
  if (hintOverlayAnimator) hintOverlayAnimator->SetTrigger("Close");
  if (hintButton) hintButton->gameObject()->SetActive(true);
  if (focusMask) focusMask->SetActive(false);
  if (cameraController) cameraController->SetControlsLocked(false);
  if (spotlightOverlay) spotlightOverlay->gameObject()->SetActive(false);
  if (hintOverlay) hintOverlay->SetActive(false);
  if (withSound) PlayClip(&SoundsController::button);
  co_await NextFrame{};
}

// Searches the scene instead of using cameraController, which is empty when the main camera's
// object carried no controller at Start.
void HintBooster::GiveCameraBack() {
  if (auto* controller = scene().FindObjectOfType<CameraController>(true)) {
    controller->SetControlsLocked(false);
    controller->SetEnabled(true);
  }
}

// Must be given the same kind the row paid with, as each case reverses one way of paying: one free
// hint back, or the price in coins, so 40 becomes 65. The saved value is written before the HUD is
// refreshed from it.
void HintBooster::Refund(HintPayment paid) {
  SaveSystem* save = SaveSystem::instance;
  if (!save) return;
  switch (paid) {
    case HintPayment::Free:
      return;
    case HintPayment::FreeHint:
      save->SetFreeHints(save->GetFreeHintsRemaining() + 1);
      if (UIController::instance) UIController::instance->RefreshFreeHintsUI();
      return;
    case HintPayment::Coins: {
      const int balance = save->GetSavedCoins() + kHintCost;
      save->SaveCoins(balance);
      if (UIController::instance) UIController::instance->UpdateCoinUi(balance);
      return;
    }
  }
}

// Runs before focusing_ is set, so there is no flag to clear here. The rows are released ahead of
// the waiting close, and the camera comes back last.
Routine HintBooster::CancelFocus(Handle<ClueElement> clueElement, HintPayment paid) {
  Refund(paid);
  // A row whose clue has been collected meanwhile keeps its used mark.
  for (Handle<ClueListItem>& row : _clueItemsList)
    if (row && row->connectedClueItem == clueElement && !row->IsCollectedClue()) row->isUsedForHint = false;
  co_await CloseHintPanel();
  GiveCameraBack();
}

// Goes through fixed stages: cancel if it cannot run, fly, open what hides the clue, narrow the
// hole, collect, close the panel, and a moment later enable the camera controller. The clue's
// place is worked out once, before the flight. The payment matters only on the cancel path.
Routine HintBooster::FocusItem(Handle<ClueElement> clueElement, HintPayment paid) {
  // The row paid and disabled the camera controller before starting this; a focus that cannot
  // run gives both back.
  Camera* cam = sceneCamera ? sceneCamera.get() : Camera::main();
  if (!levelData || !clueElement || clueElement->found || !cam) {
    co_await CancelFocus(clueElement, paid);
    co_return;
  }
  // Set only once the focus is sure to run, and cleared after the clue has been reported, so the
  // panel cannot be closed by hand in between.
  focusing_ = true;
  Handle<Camera> camera(cam);
  previousCameraTargetPos = cam->transform().position();
  previousCameraOrthoSize = cam->orthographicSize;
  if (cameraController) cameraController->SetControlsLocked(true);

  // The pivot is only the fallback; the middle of the rendered bounds is preferred, as a pivot may
  // sit at an edge of the object.
  glm::vec3 c = clueElement->transform().position();
  if (auto* renderer = clueElement->gameObject()->GetComponent<Renderer>())
    c = renderer->bounds().center;
  // A clue riding in a shut drawer is looked for where the drawer will bring it.
  if (const InteractiveObject* openable = clueElement->openableObject.get();
      openable && !openable->isOpen && openable->target &&
      clueElement->transform().IsChildOf(openable->target.get()))
    c += openable->OpenSlideOffset();

  // Two flights at once would both write the same camera every frame.
  if (cameraMoveCoroutine) StopCoroutine(cameraMoveCoroutine);
  if (spotlightOverlay) {
    spotlightOverlay->gameObject()->SetActive(true);
    SetSpotlightCenterLocal(kHiddenHole);
    UpdateSpotlightRadius(spotlightRadius, spotlightSoftness);
  }

  const float targetSize = FocusOrthoSize(previousCameraOrthoSize);
  // The target size has to be known first: the shift for the open part of the screen is measured
  // in pixels, and a pixel covers less world at a closer zoom.
  const glm::vec3 targetPos =
      FocusPosition(previousCameraTargetPos, cam->transform().forward(), c, cam->heightLean()) +
      OpenPartShift(cam->transform().right(), cam->transform().up(), targetSize);
  Handle<HintBooster> self(this);
  cameraMoveCoroutine =
      StartCoroutine(MoveCameraCoroutine(camera, targetPos, targetSize,
                                         MotionPreference::FlightTime(kFocusFlight), [self, c] {
        if (self && self->spotlightOverlay) self->UpdateSpotlightCenter(c);
      }));
  // A local copy ties the wait to this flight, even if the member is given another one meanwhile.
  const Coroutine flight = cameraMoveCoroutine;
  while (self && IsRunning(flight)) co_await NextFrame{};

  // A clue in a shut drawer or behind a shut door: it opens under the spotlight, so the player
  // sees where the clue was kept.
  if (InteractiveObject* openable = clueElement ? clueElement->openableObject.get() : nullptr) {
    // An animation already under way is waited out first, since isOpen is what decides about the
    // toggle.
    Handle<InteractiveObject> shut(openable);
    while (shut && shut->isAnimating) co_await NextFrame{};
    if (shut && !shut->isOpen && !shut->IsBreakable()) shut->Toggle();
  }
  if (spotlightOverlay) {
    // Repeated here because a flight of zero duration never calls its step callback, which would
    // leave the hole parked off screen.
    UpdateSpotlightCenter(c);
    // The hole starts wide and closes in on the clue: with the default radius, from 252 to 180 in
    // a quarter of a second.
    const float r = spotlightRadius * 1.4f;
    SetSpotlightRadiusImmediate(r);
    co_await AnimateSpotlightRadius(r, spotlightRadius, 0.25f);
  }
  co_await WaitForSeconds{0.15f};

  // Several waits have passed since the first check, so the clue may be gone.
  if (clueElement) clueElement->ClueDetected();
  PlayClip(&SoundsController::hintBooster);
  if (spotlightOverlay) {
    Handle<Image> overlay = spotlightOverlay;
    StartCoroutine(AnimateSpotlightAlpha(1.0f, 0.0f, 0.35f, [overlay] {
      if (overlay) overlay->gameObject()->SetActive(false);
    }));
  }
  focusing_ = false;
  co_await CloseHintPanel();
  // The controls are already unlocked by the close, but the disabled controller leaves the view
  // resting on the clue for this time.
  co_await WaitForSeconds{kCameraBackDelay};
  // Enabling re-anchors the controller on the camera's current place and size, so the view stays
  // on the revealed clue at the hint's zoom.
  if (auto* controller = scene().FindObjectOfType<CameraController>(true))
    controller->SetEnabled(true);
}

// Each frame is computed from the stored start, not from the last frame, so no error builds up:
// from size 5 to 3, half the time gives 4. A duration of 0 skips the loop, and with it the
// division and onStep, and jumps to the target.
Routine HintBooster::MoveCameraCoroutine(Handle<Camera> cam, glm::vec3 targetPos,
                                         float targetOrthoSize, float duration,
                                         std::function<void()> onStep) {
  if (!cam) co_return;
  const glm::vec3 startPos = cam->transform().position();
  const float startSize = cam->orthographicSize;
  for (float elapsed = 0.0f; elapsed < duration; elapsed += Time::deltaTime) {
    if (!cam) co_return;
    const float s = Smooth(elapsed / duration);
    cam->transform().SetPosition(startPos + (targetPos - startPos) * s);
    cam->orthographicSize = startSize + (targetOrthoSize - startSize) * s;
    if (onStep) onStep();
    co_await NextFrame{};
  }
  if (!cam) co_return;
  // The loop ends before the eased value reaches 1, so the exact target is written here.
  cam->transform().SetPosition(targetPos);
  cam->orthographicSize = targetOrthoSize;
}

// ---- Spotlight overlay ----

void HintBooster::ValidateSpotlightSetup() {
  // Only logs and changes nothing. Each early return guards the checks after it, which need what
  // was just tested.
  if (!spotlightOverlay) {
    Log::Error("Spotlight overlay is not assigned in HintBooster!");
    return;
  }
  Material* m = spotlightOverlay->material.get();
  if (!m) {
    Log::Error("Spotlight overlay has no material assigned!");
    return;
  }
  if (m->shader.empty()) {
    Log::Error("Spotlight material has no shader assigned!");
    return;
  }
  if (m->shader.find(kSpotlightShader) == std::string::npos)
    Log::Warning("Spotlight material shader '{0}' may not be the correct CircleHoleOverlay shader!",
                 m->shader);
  // The setters below test for their own properties again, so a missing one costs only its own
  // effect.
  for (const char* property : {"_Color", "_Center", "_Radius", "_Softness"})
    if (!m->HasProperty(property))
      Log::Error("Spotlight material missing required property: {0}", property);
  // The overlay waits hidden until a hint is used, so this is a note, not a fault.
  if (!spotlightOverlay->gameObject()->activeInHierarchy())
    Log::Info("Spotlight overlay '{0}' is not active in hierarchy!",
                 spotlightOverlay->gameObject()->name());
}

void HintBooster::SetSpotlightCenterLocal(glm::vec2 local) {
  if (!spotlightOverlay) return;
  Material* m = spotlightOverlay->material.get();
  if (m && m->HasProperty("_Center"))
    m->SetVector("_Center", glm::vec4(local.x, local.y, 0.0f, 0.0f));
  else
    Log::Warning("Spotlight material missing _Center property");
}

glm::vec2 HintBooster::FocusScreenPoint() {
  return ScreenArea::Open(Screen::width, Screen::height).center();
}

// The camera moves against the offset so that the clue moves with it. At size 5 on a screen 1000
// pixels high, a pixel is 0.01 units; if the open part's middle lies 100 pixels above the
// screen's, the camera goes down 1 unit and the clue shows 100 pixels higher.
glm::vec3 HintBooster::OpenPartShift(glm::vec3 right, glm::vec3 up, float orthoSize) {
  if (Screen::height <= 0) return glm::vec3(0.0f);
  // An orthographic view: 2 × size world units over the screen's height.
  const float unitsPerPixel = 2.0f * orthoSize / float(Screen::height);
  const glm::vec2 off = FocusScreenPoint() - glm::vec2(Screen::width, Screen::height) * 0.5f;
  return -(right * off.x + up * off.y) * unitsPerPixel;
}

// The world position is not used, so the result is right only for a clue the flight has centred.
// Without a rect or a screen size the hole stays at the overlay's centre.
void HintBooster::UpdateSpotlightCenter(glm::vec3 /*worldPos*/) {
  if (!spotlightOverlay || !hudCanvas) return;
  // The camera flight brings the clue to the middle of the open part of the screen (the whole
  // screen when no HUD lies over it), so the hole sits there, in the overlay's own units
  // measured from its centre.
  glm::vec2 center(0.0f);
  if (RectTransform* rt = spotlightOverlay->rectTransform(); rt && Screen::width > 0 && Screen::height > 0) {
    // Overlay units per pixel: an overlay 1920 wide on a screen of 960 pixels gives 2, so an
    // offset of 50 pixels becomes 100 units.
    const glm::vec2 units = rt->size() / glm::vec2(Screen::width, Screen::height);
    center = (FocusScreenPoint() - glm::vec2(Screen::width, Screen::height) * 0.5f) * units;
  }
  Material* m = spotlightOverlay->material.get();
  if (m && m->HasProperty("_Center"))
    m->SetVector("_Center", glm::vec4(center, 0.0f, 0.0f));
  else
    Log::Warning("Spotlight material missing _Center property");
}

void HintBooster::UpdateSpotlightRadius(float radius, float softness) {
  if (!spotlightOverlay) return;
  Material* m = spotlightOverlay->material.get();
  // Both or neither: a material lacking one of the two properties gets no change at all.
  if (m && m->HasProperty("_Radius") && m->HasProperty("_Softness")) {
    m->SetFloat("_Radius", radius);
    m->SetFloat("_Softness", softness);
  } else {
    Log::Warning("Spotlight material missing required properties (_Radius, _Softness)");
  }
}

void HintBooster::SetSpotlightRadiusImmediate(float radius) {
  if (!spotlightOverlay) return;
  Material* m = spotlightOverlay->material.get();
  if (m && m->HasProperty("_Radius"))
    m->SetFloat("_Radius", radius);
  else
    Log::Warning("Spotlight material missing _Radius property");
}

void HintBooster::ResetSpotlightAlpha() {
  if (!spotlightOverlay) return;
  Material* m = spotlightOverlay->material.get();
  if (m && m->HasProperty("_Color")) m->SetColor("_Color", glm::vec4(0.0f, 0.0f, 0.0f, kDimAlpha));
}

Routine HintBooster::AnimateSpotlightRadius(float from, float to, float duration) {
  if (!spotlightOverlay || !spotlightOverlay->material ||
      !spotlightOverlay->material->HasProperty("_Radius"))
    co_return;
  // Shared ownership keeps the material alive across the frames, even if the overlay goes away
  // meanwhile.
  std::shared_ptr<Material> m = spotlightOverlay->material;
  for (float elapsed = 0.0f; elapsed < duration; elapsed += Time::deltaTime) {
    m->SetFloat("_Radius", from + (to - from) * Smooth(elapsed / duration));
    co_await NextFrame{};
  }
  m->SetFloat("_Radius", to);
}

// Changes the alpha only and keeps the colour read at the start. Without a _Color property it
// still waits out the duration and calls onComplete; without an overlay or material it returns at
// once and does not call it.
Routine HintBooster::AnimateSpotlightAlpha(float from, float to, float duration,
                                           std::function<void()> onComplete) {
  if (!spotlightOverlay || !spotlightOverlay->material) co_return;
  std::shared_ptr<Material> m = spotlightOverlay->material;
  const bool hasColor = m->HasProperty("_Color");
  const glm::vec4 base = hasColor ? m->GetColor("_Color") : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
  for (float elapsed = 0.0f; elapsed < duration; elapsed += Time::deltaTime) {
    if (hasColor)
      m->SetColor("_Color", glm::vec4(base.r, base.g, base.b,
                                      from + (to - from) * Smooth(elapsed / duration)));
    co_await NextFrame{};
  }
  if (hasColor) m->SetColor("_Color", glm::vec4(base.r, base.g, base.b, to));
  if (onComplete) onComplete();
}

}  // namespace kh
