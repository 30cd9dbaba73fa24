/*
 * Plays a level's unlock sequence as one coroutine, UnlockRoutine, which works through timed steps
 * and names the current one in stage_. It takes the camera from its controller, changes the
 * objects it was given step by step, then returns the camera and records the level as shown. A
 * level already recorded skips to the handover. Scene objects can vanish during a wait, so they
 * are held in handles and tested again before use.
 */
#include "game/home/level_unlock_system.h"

#include <algorithm>

#include "game/effects/motion_preference.h"
#include "game/clues/level.h"
#include "game/core/save_system.h"
#include "game/interaction/camera_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/mesh.h"

namespace kh {
namespace {

// Clamping makes a last step that overshoots land exactly on 1. The loops that call this do not
// run for a duration of zero, so it does not divide by zero there.
float Progress(float t, float duration) { return std::clamp(t / duration, 0.0f, 1.0f); }

void SetAlpha(SpriteRenderer& r, float alpha) { r.color.a = alpha; }

}  // namespace

// Falls back from the parent Level to the save system, and to level 1 when there is neither.
int LevelUnlockSystem::LevelNumber() const {
  // The level the system belongs to is the one in play; its number lives with the save system.
  if (auto* level = gameObject()->GetComponentInParent<Level>()) return level->currentLevel;
  return SaveSystem::instance ? SaveSystem::instance->currentLevel : 1;
}

void LevelUnlockSystem::HideUnlockObject() { gameObject()->SetActive(false); }

void LevelUnlockSystem::HandOverToHintTutorial(int levelNumber) {
  if (levelNumber != kHintLevel) return;
  // Without a save system the tutorial counts as not done and is enabled.
  if (SaveSystem::instance && SaveSystem::instance->IsHintTutorialDone()) return;
  if (hintTutorial) hintTutorial->SetEnabled(true);
}

Routine LevelUnlockSystem::UnlockRoutine() {
  if (running_) co_return;
  // Read once, so that the level checked here is also the one marked as shown at the end.
  const int level = LevelNumber();
  Scene& s = scene();

  if (SaveSystem::instance && SaveSystem::instance->HasLevelUnlockShown(level)) {
    if (auto* controller = s.FindObjectOfType<CameraController>(true)) controller->SetEnabled(true);
    HideUnlockObject();
    // The hint tutorial was left before it was done (the game was closed meanwhile): offer it.
    HandOverToHintTutorial(level);
    co_return;
  }

  // Set before the first wait, so that a second call made during the delay already returns at the
  // top.
  running_ = true;
  stage_ = "waiting";
  co_await WaitForSeconds{kStartDelay};

  Handle<CameraController> controller = s.FindObjectOfType<CameraController>(true);
  if (controller) {
    // The controller is switched off so that it does not move the camera during the flights. Its
    // target size is set first, so it resumes with the size used here.
    controller->SetTargetOrthoSize(kRoomViewSize);
    controller->SetEnabled(false);
  }

  Handle<Camera> cam = Camera::main();
  bool movedCam = false;
  glm::vec3 startPos{0.0f};
  float startSize = kRoomViewSize;
  if (cam && cameraPos) {
    cam->orthographic = true;
    cam->orthographicSize = kRoomViewSize;
    // Waiting for the end of the frame lets other changes to the camera settle before its position
    // and size are stored for the flight back. The camera is tested again afterwards.
    co_await EndOfFrame{};
    if (cam) {
      startPos = cam->transform().position();
      startSize = cam->orthographicSize;
      cam->orthographicSize = kRoomViewSize;
      stage_ = "flyIn";
      const float flight = MotionPreference::FlightTime(kFlight);
      for (float t = 0.0f; t < flight;) {
        t += Time::deltaTime;
        if (!cam || !cameraPos) break;
        cam->transform().SetPosition(startPos + (cameraPos->position() - startPos) * Progress(t, flight));
        co_await NextFrame{};
      }
      movedCam = true;
    }
  }

  if (unlockText) {
    stage_ = "caption";
    // Only the colour is kept; alpha runs from 1 to 0 whatever it was before, and is 0.5 after 0.1
    // of the 0.2 seconds.
    const glm::vec4 color = unlockText->color;
    for (float t = 0.0f; t < kCaptionFade;) {
      t += Time::deltaTime;
      if (!unlockText) break;
      unlockText->color = {color.r, color.g, color.b, 1.0f - Progress(t, kCaptionFade)};
      co_await NextFrame{};
    }
    if (unlockText) unlockText->color.a = 0.0f;
  }

  stage_ = "lockOpening";
  if (lockIcon) {
    const auto& children = lockIcon->gameObject()->transform().children();
    SpriteRenderer* open = children.empty()
                               ? nullptr
                               : children[0]->gameObject()->GetComponent<SpriteRenderer>();
    // Only the renderer is disabled, because deactivating the object would hide the open face, its
    // child, as well.
    lockIcon->SetEnabled(false);
    if (open) open->SetEnabled(true);
  }
  co_await WaitForSeconds{kLockOpen};

  stage_ = "overlaysFading";
  if (lockIcon) lockIcon->gameObject()->SetActive(false);
  if (unlockConfetti) {
    // The sound starts as its object awakes, so the effects setting has to be applied before the
    // confetti is shown.
    if (auto* sound = unlockConfetti->GetComponent<AudioSource>())
      sound->SetEnabled(SaveSystem::GetEffectsState());
    MotionPreference::ShowConfetti(unlockConfetti.get());
  }
  // The fade starts from full alpha, whatever alpha the overlays were built with.
  for (const Handle<SpriteRenderer>& o : lockOverlays)
    if (o) SetAlpha(*o, 1.0f);
  for (float t = 0.0f; t < kOverlayFade;) {
    t += Time::deltaTime;
    for (const Handle<SpriteRenderer>& o : lockOverlays)
      if (o) SetAlpha(*o, 1.0f - Progress(t, kOverlayFade));
    co_await NextFrame{};
  }
  for (const Handle<SpriteRenderer>& o : lockOverlays)
    if (o) o->gameObject()->SetActive(false);
  stage_ = "pause";
  co_await WaitForSeconds{kPause};

  if (movedCam && cam) {
    stage_ = "flyBack";
    // The way back starts from where the camera is now, which need not be the marker if the flight
    // in was cut short.
    const glm::vec3 fromPos = cam->transform().position();
    const float fromSize = cam->orthographicSize;
    const float flight = MotionPreference::FlightTime(kFlight);
    for (float t = 0.0f; t < flight;) {
      t += Time::deltaTime;
      if (!cam) break;
      const float k = Progress(t, flight);
      cam->transform().SetPosition(fromPos + (startPos - fromPos) * k);
      cam->orthographicSize = fromSize + (startSize - fromSize) * k;
      co_await NextFrame{};
    }
  }

  stage_ = "handOver";
  if (controller) controller->SetEnabled(true);
  if (SaveSystem::instance) SaveSystem::instance->MarkLevelUnlockShown(level);
  // Cleared before the hint delay, so during those 0.6 seconds running() is already false while
  // stage() still says "handOver".
  running_ = false;
  if (level == kHintLevel && hintTutorial) {
    co_await WaitForSeconds{kHintDelay};
    HandOverToHintTutorial(level);
  }
  stage_.clear();
}

}  // namespace kh
