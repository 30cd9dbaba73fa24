// Animators: a state machine of clips authored as data, driven by triggers, booleans and named
// states. Clips animate properties of the animator's object or of named descendants.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/core/component.h"

namespace kh {

// One animated property over time: "position", "scale", "rotation" (Euler z, or x y z), "alpha"
// (canvas group or graphic), "color" (graphic), "active" (0 / 1), "anchoredPosition".
struct AnimationCurve {
  std::string path;      // descendant path from the animator's object ("" for itself)
  std::string property;
  struct Key {
    float time;
    glm::vec4 value;
  };
  std::vector<Key> keys;  // sorted by time; values between keys are interpolated (smooth)
  bool stepped = false;   // hold each key's value until the next (used for "active")
  glm::vec4 Evaluate(float t) const;
};

struct AnimationClip {
  std::string name;
  float length = 0.0f;  // seconds; 0 for a pose
  bool loop = false;
  std::vector<AnimationCurve> curves;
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
};

class Animator : public Component {
 public:
  std::shared_ptr<AnimatorController> controller;
  bool useUnscaledTime = false;

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  // Enters the state at once, from its start (normalizedTime 0) or at a point of it.
  void Play(const std::string& stateName, float normalizedTime = 0.0f);
  const std::string& currentState() const { return current_; }
  float normalizedTime() const;
  bool HasState(const std::string& name) const;
  // Advances by dt and applies the pose (Update calls it with the frame time).
  void Tick(float dt);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Enter(const std::string& state, float normalizedTime);
  void ApplyPose();
  std::string current_;
  float stateTime_ = 0.0f;
  std::vector<std::string> triggers_;
  std::map<std::string, bool> bools_;
};

}  // namespace kh
