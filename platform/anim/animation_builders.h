// Quick ways to author clips and animator controllers in code, since the game's scene and its
// templates are built in code: a clip builder, a controller builder and a few common motions
// (slide in and out, pop, fade, trigger-driven panels).
//
// Two-key motions use the smooth curve, which for two keys is the smooth step 3u² − 2u³.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/animator.h"

namespace kh {

class ClipBuilder {
 public:
  ClipBuilder(std::string name, float length);
  ClipBuilder& Loop(bool loop = true);
  // Any property with its own keys (see AnimationCurve for the names).
  ClipBuilder& Curve(std::string property, std::vector<AnimationCurve::Key> keys,
                     std::string path = "", bool stepped = false, bool linear = false);
  // From the clip's start to its end.
  ClipBuilder& Position(glm::vec3 from, glm::vec3 to, std::string path = "");
  ClipBuilder& Scale(glm::vec3 from, glm::vec3 to, std::string path = "");
  ClipBuilder& Rotation(glm::vec3 fromDegrees, glm::vec3 toDegrees, std::string path = "");
  ClipBuilder& AnchoredPosition(glm::vec2 from, glm::vec2 to, std::string path = "");
  ClipBuilder& Alpha(float from, float to, std::string path = "");
  ClipBuilder& Color(glm::vec4 from, glm::vec4 to, std::string path = "");
  // Shows or hides the object from `time` on (a stepped "active" curve; calls add up per path).
  ClipBuilder& ActiveAt(float time, bool active, std::string path = "");
  // `call` receives the animating object, so one clip can serve every copy of a template.
  ClipBuilder& Event(float time, std::function<void(GameObject&)> call);
  std::shared_ptr<AnimationClip> Build() const;

 private:
  AnimationClip clip_;
};

class ControllerBuilder {
 public:
  // The first state added is the default state.
  ControllerBuilder& State(std::string name, std::shared_ptr<AnimationClip> clip,
                           std::string exitTo = "", float speed = 1.0f);
  // `from` empty: from any state.
  ControllerBuilder& OnTrigger(std::string trigger, std::string to, std::string from = "");
  ControllerBuilder& OnBool(std::string boolean, bool value, std::string to, std::string from = "");
  std::shared_ptr<AnimatorController> Build() const;

 private:
  AnimatorController controller_;
};

// A pose: a clip of length 0 holding each curve's single key.
std::shared_ptr<AnimationClip> PoseClip(std::string name, std::vector<AnimationCurve> curves);

// Scale 0 → peak (at 60 % of the time) → 1.
std::shared_ptr<AnimationClip> PopClip(std::string name, float duration, float peak = 1.15f,
                                       std::string path = "");
std::shared_ptr<AnimationClip> FadeClip(std::string name, float from, float to, float duration,
                                        std::string path = "");

// A panel that slides between a hidden and a shown anchored position: states "Hidden" (the
// default pose), "Shown", and one state per trigger named after it that slides and then rests
// in "Shown" or "Hidden". E.g. SlideInOutController({0, -200}, {0, 0}, 0.3f, "SlideUp",
// "SlideDown").
std::shared_ptr<AnimatorController> SlideInOutController(glm::vec2 hidden, glm::vec2 shown,
                                                         float duration,
                                                         const std::string& inTrigger,
                                                         const std::string& outTrigger,
                                                         const std::string& path = "");

// A default state plus one state per trigger, each entered from any state by the trigger of its
// own name, each resting on its last pose (or going back to the default state when
// `returnToDefault`).
std::shared_ptr<AnimatorController> TriggerController(
    std::shared_ptr<AnimationClip> defaultClip,
    const std::vector<std::pair<std::string, std::shared_ptr<AnimationClip>>>& byTrigger,
    bool returnToDefault = false);

}  // namespace kh
