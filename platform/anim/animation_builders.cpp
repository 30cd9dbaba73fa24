/*
 * Assembles animation clips and controllers in memory: chained calls append curves, events, states
 * and transitions to a value held by the builder, and Build copies that value into a new shared
 * object. Further calls on the builder therefore leave earlier results untouched. The two-key
 * motions span the clip length fixed in the constructor. The free functions at the end combine the
 * two builders into ready-made motions and state machines, where the order of the State calls
 * decides the default state.
 */
#include "platform/anim/animation_builders.h"

#include <algorithm>

namespace kh {

namespace {

// With length 0 both keys sit at time 0, and Evaluate(0) returns the first one, so the pose shown
// is `from`.
AnimationCurve FromTo(std::string property, std::string path, glm::vec4 from, glm::vec4 to,
                      float length) {
  AnimationCurve c;
  c.path = std::move(path);
  c.property = std::move(property);
  c.keys = {{0.0f, from}, {std::max(0.0f, length), to}};
  return c;
}

// Keys hold four components, so shorter values are padded with zeros. The padding goes nowhere,
// since the animator copies only as many components as the target has. A float lands in x, where
// "alpha" and "active" are read.
glm::vec4 V(glm::vec3 v) { return {v, 0.0f}; }
glm::vec4 V(glm::vec2 v) { return {v, 0.0f, 0.0f}; }
glm::vec4 V(float v) { return {v, 0.0f, 0.0f, 0.0f}; }

}  // namespace

ClipBuilder::ClipBuilder(std::string name, float length) {
  clip_.name = std::move(name);
  // A negative length becomes 0, which the animator treats as a pose.
  clip_.length = std::max(0.0f, length);
}

ClipBuilder& ClipBuilder::Loop(bool loop) {
  clip_.loop = loop;
  return *this;
}

ClipBuilder& ClipBuilder::Curve(std::string property, std::vector<AnimationCurve::Key> keys,
                                std::string path, bool stepped, bool linear) {
  // Evaluate relies on ascending times. The stable sort keeps keys of equal time in the order
  // given, so a jump can be authored: 0 then 1, both at 0.5 s, approaches 0 before that moment and
  // reads 1 from it on.
  std::stable_sort(keys.begin(), keys.end(),
                   [](const auto& a, const auto& b) { return a.time < b.time; });
  AnimationCurve c;
  c.path = std::move(path);
  c.property = std::move(property);
  c.keys = std::move(keys);
  c.stepped = stepped;
  c.linear = linear;
  clip_.curves.push_back(std::move(c));
  return *this;
}

ClipBuilder& ClipBuilder::Position(glm::vec3 from, glm::vec3 to, std::string path) {
  // A second call for the same path adds another curve rather than replacing the first. Curves are
  // applied in list order, so the later one wins.
  clip_.curves.push_back(FromTo("position", std::move(path), V(from), V(to), clip_.length));
  return *this;
}

ClipBuilder& ClipBuilder::Scale(glm::vec3 from, glm::vec3 to, std::string path) {
  clip_.curves.push_back(FromTo("scale", std::move(path), V(from), V(to), clip_.length));
  return *this;
}

ClipBuilder& ClipBuilder::Rotation(glm::vec3 from, glm::vec3 to, std::string path) {
  // The angles are interpolated as plain numbers, not along the shortest arc: 0 to 360 is a full
  // turn, and 350 to 10 sweeps back through 180.
  clip_.curves.push_back(FromTo("rotation", std::move(path), V(from), V(to), clip_.length));
  return *this;
}

ClipBuilder& ClipBuilder::AnchoredPosition(glm::vec2 from, glm::vec2 to, std::string path) {
  clip_.curves.push_back(FromTo("anchoredPosition", std::move(path), V(from), V(to), clip_.length));
  return *this;
}

ClipBuilder& ClipBuilder::Alpha(float from, float to, std::string path) {
  clip_.curves.push_back(FromTo("alpha", std::move(path), V(from), V(to), clip_.length));
  return *this;
}

ClipBuilder& ClipBuilder::Color(glm::vec4 from, glm::vec4 to, std::string path) {
  clip_.curves.push_back(FromTo("color", std::move(path), from, to, clip_.length));
  return *this;
}

ClipBuilder& ClipBuilder::ActiveAt(float time, bool active, std::string path) {
  // The keys of one path must share a curve: with a curve per call, the last one would decide the
  // state at all times. A first key also holds before its own time, so hiding an object until 0.5
  // s takes ActiveAt(0, false) as well as ActiveAt(0.5, true).
  auto it = std::find_if(clip_.curves.begin(), clip_.curves.end(), [&](const AnimationCurve& c) {
    return c.property == "active" && c.path == path;
  });
  if (it == clip_.curves.end()) {
    AnimationCurve c;
    c.path = std::move(path);
    c.property = "active";
    c.stepped = true;
    clip_.curves.push_back(std::move(c));
    // push_back may move the vector's storage, so the iterator is taken afresh.
    it = clip_.curves.end() - 1;
  }
  it->keys.push_back({time, V(active ? 1.0f : 0.0f)});
  std::stable_sort(it->keys.begin(), it->keys.end(),
                   [](const auto& a, const auto& b) { return a.time < b.time; });
  return *this;
}

ClipBuilder& ClipBuilder::Event(float time, std::function<void(GameObject&)> call) {
  // Events stay in the order added, and one frame step that passes several calls them in that
  // order, not by time.
  clip_.events.push_back({time, std::move(call)});
  return *this;
}

std::shared_ptr<AnimationClip> ClipBuilder::Build() const {
  return std::make_shared<AnimationClip>(clip_);
}

ControllerBuilder& ControllerBuilder::State(std::string name, std::shared_ptr<AnimationClip> clip,
                                            std::string exitTo, float speed) {
  // The fields follow the order in State, where speed comes before exitTo, unlike the arguments
  // here.
  controller_.states.push_back({std::move(name), std::move(clip), speed, std::move(exitTo)});
  return *this;
}

ControllerBuilder& ControllerBuilder::OnTrigger(std::string trigger, std::string to,
                                                std::string from) {
  AnimatorController::Transition t;
  t.from = std::move(from);
  t.to = std::move(to);
  t.trigger = std::move(trigger);
  controller_.transitions.push_back(std::move(t));
  return *this;
}

ControllerBuilder& ControllerBuilder::OnBool(std::string boolean, bool value, std::string to,
                                             std::string from) {
  // The trigger stays empty, which makes the boolean alone fire the transition.
  AnimatorController::Transition t;
  t.from = std::move(from);
  t.to = std::move(to);
  t.boolean = std::move(boolean);
  t.value = value;
  controller_.transitions.push_back(std::move(t));
  return *this;
}

std::shared_ptr<AnimatorController> ControllerBuilder::Build() const {
  return std::make_shared<AnimatorController>(controller_);
}

std::shared_ptr<AnimationClip> PoseClip(std::string name, std::vector<AnimationCurve> curves) {
  // Length keeps its default of 0, so the animator shows the curves' values at time 0.
  auto clip = std::make_shared<AnimationClip>();
  clip->name = std::move(name);
  clip->curves = std::move(curves);
  return clip;
}

std::shared_ptr<AnimationClip> PopClip(std::string name, float duration, float peak,
                                       std::string path) {
  // With duration 0.3 and peak 1.15 the keys fall at 0, 0.18 and 0.3 s. The middle key is a
  // turning point with a flat slope, so the scale tops out at exactly 1.15.
  return ClipBuilder(std::move(name), duration)
      .Curve("scale",
             {{0.0f, glm::vec4(0.0f)},
              {duration * 0.6f, glm::vec4(glm::vec3(peak), 0.0f)},
              {duration, glm::vec4(glm::vec3(1.0f), 0.0f)}},
             std::move(path))
      .Build();
}

std::shared_ptr<AnimationClip> FadeClip(std::string name, float from, float to, float duration,
                                        std::string path) {
  return ClipBuilder(std::move(name), duration).Alpha(from, to, std::move(path)).Build();
}

std::shared_ptr<AnimatorController> SlideInOutController(glm::vec2 hidden, glm::vec2 shown,
                                                         float duration,
                                                         const std::string& inTrigger,
                                                         const std::string& outTrigger,
                                                         const std::string& path) {
  AnimationCurve hiddenPose{path, "anchoredPosition", {{0.0f, V(hidden)}}};
  AnimationCurve shownPose{path, "anchoredPosition", {{0.0f, V(shown)}}};
  // The trigger names must differ from "Hidden" and "Shown", because state lookup returns the
  // first match and would find the pose instead of the slide. Each slide starts from its fixed
  // end, so a trigger fired midway through the opposite slide jumps there first.
  return ControllerBuilder()
      .State("Hidden", PoseClip("Hidden", {hiddenPose}))
      .State("Shown", PoseClip("Shown", {shownPose}))
      .State(inTrigger,
             ClipBuilder(inTrigger, duration).AnchoredPosition(hidden, shown, path).Build(),
             "Shown")
      .State(outTrigger,
             ClipBuilder(outTrigger, duration).AnchoredPosition(shown, hidden, path).Build(),
             "Hidden")
      .OnTrigger(inTrigger, inTrigger)
      .OnTrigger(outTrigger, outTrigger)
      .Build();
}

std::shared_ptr<AnimatorController> TriggerController(
    std::shared_ptr<AnimationClip> defaultClip,
    const std::vector<std::pair<std::string, std::shared_ptr<AnimationClip>>>& byTrigger,
    bool returnToDefault) {
  ControllerBuilder b;
  // The name is read before defaultClip is moved from below. A null or unnamed clip gives "Idle".
  const std::string defaultName =
      defaultClip && !defaultClip->name.empty() ? defaultClip->name : "Idle";
  b.State(defaultName, std::move(defaultClip));
  for (const auto& [trigger, clip] : byTrigger) {
    // A trigger named like the default state (a "Default" trigger) just goes back to it.
    if (trigger != defaultName) b.State(trigger, clip, returnToDefault ? defaultName : "");
    // Added for the default's own name too, so that trigger has a transition; the clip paired with
    // it is not used. As `from` is empty, repeating a trigger restarts its state.
    b.OnTrigger(trigger, trigger);
  }
  return b.Build();
}

}  // namespace kh
