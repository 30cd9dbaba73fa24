// The one-time cinematic of a level that opens a new room: dark overlays over the room, a lock
// and a caption; the camera flies to the room, the caption fades, the lock opens, confetti bursts
// with its sound, the overlays fade, the camera flies back and the controls are handed back. It
// runs once per level number (remembered in the store, written only once it has run to its end),
// and on level 2 it hands over to the hint tutorial.
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace kh {

class CameraController;
class GameObject;
class SpriteRenderer;
class Transform;

class LevelUnlockSystem : public Component {
 public:
  // Seconds of each step.
  static constexpr float kStartDelay = 3.5f;
  static constexpr float kFlight = 0.6f;
  static constexpr float kCaptionFade = 0.2f;
  static constexpr float kLockOpen = 0.5f;
  static constexpr float kOverlayFade = 0.6f;
  static constexpr float kPause = 1.5f;
  static constexpr float kHintDelay = 0.6f;
  static constexpr float kRoomViewSize = 10.0f;
  static constexpr int kHintLevel = 2;

  std::vector<Handle<SpriteRenderer>> lockOverlays;  // empty handles are skipped
  Handle<SpriteRenderer> unlockText;  // the caption over the room, drawn as a picture; optional
  Handle<SpriteRenderer> lockIcon;    // its first child carries the open lock
  Handle<GameObject> unlockConfetti;  // carries the unlock sound's audio source
  Handle<Transform> cameraPos;        // where the camera flies to show the room; optional
  // The hint tutorial of the scene, which follows the sequence on level 2 (set by the scene that
  // places the level: the tutorials sit above this module).
  Handle<Component> hintTutorial;

  // The sequence, to run on the level as play starts. Only one runs at a time: play resuming
  // while it runs (bought time) does not start a second.
  Routine UnlockRoutine();

  bool running() const { return running_; }
  // A short word for the step in progress ("waiting", "flyIn", "caption", "lockOpening",
  // "overlaysFading", "pause", "flyBack", "handOver"); empty when none runs.
  const std::string& stage() const { return stage_; }

 private:
  int LevelNumber() const;
  void HideUnlockObject();
  // On level 2 the hint tutorial follows: enabled unless it was already completed.
  void HandOverToHintTutorial(int levelNumber);

  bool running_ = false;
  std::string stage_;
};

}  // namespace kh
