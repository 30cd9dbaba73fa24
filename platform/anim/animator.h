// Animators: a state machine of clips authored as data, driven by triggers, booleans and named
// states. Clips animate properties of the animator's object or of named descendants.
//
// Each frame, in LateUpdate (so triggers set by Update and by routines that frame are seen at
// once), the animator first looks for a transition that fires — the first in list
// order wins, and only one per frame; a trigger is used up by the transition that consumes it and
// otherwise stays set — then advances the current state's clip and applies its pose. A state
// entered this frame shows the pose at its entry point. A non-looping clip that reaches its end
// holds its last pose, or enters its exitTo state.
#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace kh {

class GameObject;

// One animated property over time: "position" (local), "scale", "rotation" (local Euler degrees
// x y z), "alpha" (the canvas group if the object has one, else the UI graphic's colour alpha,
// else the sprite renderer's), "color" (UI graphic, else sprite renderer), "active" (0 / 1, at
// least 0.5 is active), "anchoredPosition" and "sizeDelta" (UI rectangle). A suffix ".x", ".y",
// ".z" or ".w" animates one component of a vector property from the key's x, leaving the others
// alone ("rotation.z", "anchoredPosition.y").
struct AnimationCurve {
  std::string path;  // descendant path from the animator's object ("" for itself)
  std::string property;
  struct Key {
    float time;
    glm::vec4 value;
  };
  std::vector<Key> keys;  // sorted by time; values between keys are interpolated (smooth)
  bool stepped = false;   // hold each key's value until the next (used for "active")
  bool linear = false;    // straight lines between keys instead of the smooth curve
  // Smooth means a monotone cubic through the keys: it never overshoots between two keys, and
  // its slope is flat at the first and last key and at every turning point.
  glm::vec4 Evaluate(float t) const;
};

struct AnimationClip {
  std::string name;
  float length = 0.0f;  // seconds; 0 for a pose
  bool loop = false;
  std::vector<AnimationCurve> curves;
  // Calls made when playback passes a time of the clip (once per loop for a looping clip).
  struct Event {
    float time;
    std::function<void(GameObject& animatorObject)> call;
  };
  std::vector<Event> events;
};

// The state machine. Transitions fire from any state (or from a named one) on a trigger, or
// when a boolean becomes the given value, or when a clip ends (exitTo).
struct AnimatorController {
  struct State {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float speed = 1.0f;
    std::string exitTo;  // state to enter when a non-looping clip ends ("" stays on the last pose)
  };
  struct Transition {
    std::string from;  // "" any state
    std::string to;
    std::string trigger;  // set: fires on this trigger
    std::string boolean;  // set: fires when this boolean equals `value`
    bool value = true;
  };
  std::vector<State> states;  // the first is the default state
  std::vector<Transition> transitions;

  const State* FindState(const std::string& name) const;
};

class Animator : public Component {
 public:
  std::shared_ptr<AnimatorController> controller;
  bool useUnscaledTime = false;
  float speed = 1.0f;  // multiplies every state's own speed

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool IsTriggerSet(const std::string& name) const;
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  // Enters the state at once, from its start (normalizedTime 0) or at a point of it, and applies
  // its pose. An unknown state is refused with a warning.
  void Play(const std::string& stateName, float normalizedTime = 0.0f);
  const std::string& currentState() const { return current_; }
  // Share of the current clip played; past 1 on a looping clip (2.5 = halfway through the third
  // loop). A pose (length 0) reads 1.
  float normalizedTime() const;
  bool HasState(const std::string& name) const;
  bool IsInState(const std::string& name) const { return current_ == name; }
  // Advances by dt and applies the pose (LateUpdate calls it with the frame time).
  void Tick(float dt);

 protected:
  // Enabling restarts from the default state (as a freshly shown object would), unless Play was
  // called while the animator was off, in which case that state is kept.
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void Enter(const std::string& state, float normalizedTime);
  void ApplyPose();
  bool FireTransition();
  void FireEvents(const AnimationClip& clip, float from, float to);
  GameObject* Target(const std::string& path);
  std::string current_;
  float stateTime_ = 0.0f;  // seconds into the current clip, unwrapped for looping clips
  std::vector<std::string> triggers_;
  std::map<std::string, bool> bools_;
  bool playedWhileOff_ = false;
  int entries_ = 0;  // counts state entries, so a callback that changes state is noticed
  std::vector<std::string> warned_;
};

}  // namespace kh
