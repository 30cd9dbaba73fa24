/*
 * Plays a controller's clips on an object and its descendants. Tick drives each frame: it makes
 * sure a valid state is current, lets one transition fire, or else advances the clip time, calls
 * the events passed and writes the pose. Enter only switches the state and its time, while
 * ApplyPose only writes properties, so the two are paired wherever a change must show at once.
 * Event calls may come back in through Play, so Enter counts entries and the code after a call
 * compares that count before going on.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/render/mesh.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace kh {

namespace {

// Slope at key k for one component: flat at the ends and at turning points, otherwise the mean
// of the neighbouring slopes limited to three times the smaller one, which keeps the cubic
// monotone between keys (no overshoot of an alpha past 1, no scale below its keys).
float Tangent(const std::vector<AnimationCurve::Key>& keys, size_t k, int c) {
  if (k == 0 || k + 1 >= keys.size()) return 0.0f;
  float h0 = keys[k].time - keys[k - 1].time;
  float h1 = keys[k + 1].time - keys[k].time;
  // Keys at the same time would divide by zero below; a flat slope stands in for the jump.
  if (h0 <= 0.0f || h1 <= 0.0f) return 0.0f;
  float d0 = (keys[k].value[c] - keys[k - 1].value[c]) / h0;
  float d1 = (keys[k + 1].value[c] - keys[k].value[c]) / h1;
  if (d0 * d1 <= 0.0f) return 0.0f;
  float m = 0.5f * (d0 + d1);
  // For neighbouring slopes of 1 and 9 the mean is 5, but the limit of 3 × 1 makes the result 3.
  // Both slopes have the same sign here, so copysign restores the sign they share.
  float limit = 3.0f * std::min(std::fabs(d0), std::fabs(d1));
  return std::copysign(std::min(std::fabs(m), limit), m);
}

}  // namespace

glm::vec4 AnimationCurve::Evaluate(float t) const {
  if (keys.empty()) return glm::vec4(0.0f);
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // Here t lies strictly between the first and last key times, so the scan stops on the last key
  // at or before t and a key after it exists.
  size_t i = 0;
  while (i + 1 < keys.size() && keys[i + 1].time <= t) ++i;
  const Key& a = keys[i];
  const Key& b = keys[i + 1];
  if (stepped) return a.value;
  float h = b.time - a.time;
  if (h <= 0.0f) return b.value;
  float u = (t - a.time) / h;
  if (linear) return a.value + (b.value - a.value) * u;
  float u2 = u * u, u3 = u2 * u;
  // Cubic Hermite weights. The slopes are per second, so they are multiplied by h to fit u, which
  // runs from 0 to 1. Keys of 0 at 0 s and 10 at 2 s, read at 0.5 s, give u = 0.25, h01 = 0.15625
  // and a value of 1.5625.
  float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
  glm::vec4 out;
  for (int c = 0; c < 4; ++c)
    out[c] = h00 * a.value[c] + h10 * h * Tangent(keys, i, c) + h01 * b.value[c] +
             h11 * h * Tangent(keys, i + 1, c);
  return out;
}

const AnimatorController::State* AnimatorController::FindState(const std::string& name) const {
  // The first match wins when names repeat. The pointer leads into `states` and lasts only until
  // that vector changes.
  for (const State& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

namespace {

// "anchoredPosition.y" -> ("anchoredPosition", 1); no suffix -> component -1.
std::pair<std::string, int> SplitProperty(const std::string& property) {
  size_t dot = property.rfind('.');
  // A suffix is exactly one letter after the last dot. Anything else stays part of the name, so
  // ApplyProperty reports it as unknown.
  if (dot == std::string::npos || dot + 2 != property.size()) return {property, -1};
  static const std::string names = "xyzw";
  size_t c = names.find(property[dot + 1]);
  if (c == std::string::npos) return {property, -1};
  return {property.substr(0, dot), int(c)};
}

template <class V>
void Assign(V& target, glm::vec4 value, int component) {
  // A single-component curve carries its number in x, whichever component it targets. A component
  // the target lacks, such as "position.w", is ignored without a warning.
  if (component < 0) {
    for (int c = 0; c < V::length(); ++c) target[c] = value[c];
  } else if (component < V::length()) {
    target[component] = value.x;
  }
}

// False for a property this animator does not know.
bool ApplyProperty(GameObject& obj, const std::string& property, glm::vec4 value) {
  auto [name, component] = SplitProperty(property);
  Transform& t = obj.transform();
  if (name == "position") {
    Assign(t.localPosition, value, component);
  } else if (name == "scale") {
    Assign(t.localScale, value, component);
  } else if (name == "rotation") {
    // A single-axis curve needs the current angles, because all three are written back; a full
    // curve overwrites them all.
    glm::vec3 euler = component < 0 ? glm::vec3(0.0f) : t.localEulerAngles();
    Assign(euler, value, component);
    t.SetLocalEulerAngles(euler);
  } else if (name == "anchoredPosition" || name == "sizeDelta") {
    auto* rect = obj.GetComponent<RectTransform>();
    // The property is known but the object has no rectangle, so nothing is written and no warning
    // follows.
    if (!rect) return true;
    bool anchored = name == "anchoredPosition";
    // The setters take both components, so the current vector is read first and
    // "anchoredPosition.y" leaves x as it was.
    glm::vec2 v = anchored ? rect->anchoredPosition() : rect->sizeDelta();
    Assign(v, value, component);
    if (anchored)
      rect->SetAnchoredPosition(v);
    else
      rect->SetSizeDelta(v);
  } else if (name == "alpha") {
    if (auto* group = obj.GetComponent<CanvasGroup>())
      group->alpha = value.x;
    else if (auto* graphic = obj.GetComponent<Graphic>())
      graphic->color.a = value.x;
    else if (auto* sprite = obj.GetComponent<SpriteRenderer>())
      sprite->color.a = value.x;
  } else if (name == "color") {
    if (auto* graphic = obj.GetComponent<Graphic>())
      Assign(graphic->color, value, component);
    else if (auto* sprite = obj.GetComponent<SpriteRenderer>())
      Assign(sprite->color, value, component);
  } else if (name == "active") {
    // Written with each pose, so a SetActive made elsewhere is overridden while such a state
    // plays.
    obj.SetActive(value.x >= 0.5f);
  } else {
    return false;
  }
  return true;
}

}  // namespace

void Animator::SetTrigger(const std::string& name) {
  // Setting a trigger twice before it is used still fires only one transition.
  if (!IsTriggerSet(name)) triggers_.push_back(name);
}

void Animator::ResetTrigger(const std::string& name) {
  triggers_.erase(std::remove(triggers_.begin(), triggers_.end(), name), triggers_.end());
}

bool Animator::IsTriggerSet(const std::string& name) const {
  return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

void Animator::SetBool(const std::string& name, bool value) { bools_[name] = value; }

bool Animator::GetBool(const std::string& name) const {
  auto it = bools_.find(name);
  // A boolean never set reads false, so a transition waiting for false holds from the start.
  return it != bools_.end() && it->second;
}

void Animator::Play(const std::string& stateName, float normalizedTime) {
  if (!HasState(stateName)) {
    Log::Warning("Animator on '{0}' has no state named '{1}'",
                 gameObject() ? gameObject()->name() : "", stateName);
    return;
  }
  Enter(stateName, normalizedTime);
  // While the animator is off, only the state is recorded; the flag makes OnEnable keep it and
  // apply its pose.
  if (isActiveAndEnabled())
    ApplyPose();
  else
    playedWhileOff_ = true;
}

float Animator::normalizedTime() const {
  const AnimatorController::State* s = controller ? controller->FindState(current_) : nullptr;
  if (!s || !s->clip || s->clip->length <= 0.0f) return 1.0f;
  return stateTime_ / s->clip->length;
}

bool Animator::HasState(const std::string& name) const {
  return controller && controller->FindState(name) != nullptr;
}

void Animator::Enter(const std::string& state, float normalizedTime) {
  const AnimatorController::State* s = controller ? controller->FindState(state) : nullptr;
  if (!s) return;
  current_ = state;
  float length = s->clip ? s->clip->length : 0.0f;
  // A negative start becomes 0, but there is no upper limit: 2.5 on a looping 2 s clip starts at 5
  // s, in its third loop.
  stateTime_ = length > 0.0f ? std::max(0.0f, normalizedTime) * length : 0.0f;
  // Counted even when the same state is entered again, which comparing names would miss.
  ++entries_;
}

bool Animator::FireTransition() {
  for (const auto& tr : controller->transitions) {
    if (!tr.from.empty() && tr.from != current_) continue;
    // A transition to a missing state is passed over without using up its trigger.
    if (!HasState(tr.to)) continue;
    bool boolHolds = tr.boolean.empty() || GetBool(tr.boolean) == tr.value;
    if (!tr.trigger.empty()) {
      // A transition with both a trigger and a boolean needs both; while the boolean does not
      // hold, the trigger stays set.
      if (!IsTriggerSet(tr.trigger) || !boolHolds) continue;
      ResetTrigger(tr.trigger);
      Enter(tr.to, 0.0f);
      return true;
    }
    // A boolean alone fires on the change into its target, not again while there.
    if (!tr.boolean.empty() && boolHolds && current_ != tr.to) {
      Enter(tr.to, 0.0f);
      return true;
    }
  }
  return false;
}

void Animator::FireEvents(const AnimationClip& clip, float from, float to) {
  if (clip.events.empty() || to <= from) return;
  int entries = entries_;
  for (const auto& e : clip.events) {
    if (!e.call) continue;
    // Times run [from, to); the clip's very end belongs to the step that reaches it.
    float first = e.time;
    // Moves the event to its first occurrence at or after `from`. With length 1, an event at 0.2
    // and a step from 2.9 to 3.3, ceil(2.7) = 3 gives 3.2, which is inside the step.
    if (clip.loop && clip.length > 0.0f)
      first += std::ceil((from - e.time) / clip.length) * clip.length;
    // A looping clip may pass the event several times in one long step. The second condition lets
    // an event at the very end of a non-looping clip fire; it happens once, since later steps no
    // longer advance and return early.
    for (float x = first; x < to || (!clip.loop && x == to && to >= clip.length);
         x += clip.length) {
      if (x >= from) e.call(*gameObject());
      if (entries != entries_ || !clip.loop || clip.length <= 0.0f) break;
    }
    if (entries != entries_) return;  // the call changed the state
  }
}

void Animator::Tick(float dt) {
  if (!controller || controller->states.empty()) return;
  // Covers the first tick and a controller swapped for one without the current state. It also
  // guarantees that the lookup further down finds a state.
  if (current_.empty() || !controller->FindState(current_))
    Enter(controller->states.front().name, 0.0f);
  // The transition takes the whole frame: dt is not added, so the new state shows its entry pose.
  if (FireTransition()) {
    ApplyPose();
    return;
  }
  // Copy: an event may replace the controller.
  auto keep = controller;
  const AnimatorController::State& s = *controller->FindState(current_);
  auto clip = s.clip;
  int entries = entries_;
  float length = clip ? clip->length : 0.0f;
  if (length <= 0.0f) {
    if (!clip || !clip->loop) {
      if (!s.exitTo.empty() && HasState(s.exitTo)) {
        // A pose with an exitTo lasts a single tick. It is still applied first, so properties the
        // next state does not animate keep its values.
        ApplyPose();
        Enter(s.exitTo, 0.0f);
      }
    }
    ApplyPose();
    return;
  }
  float before = stateTime_;
  stateTime_ = std::max(0.0f, stateTime_ + dt * s.speed * speed);
  bool ended = !clip->loop && stateTime_ >= length;
  // Time past the end is dropped: at 0.9 of a 1 s clip, a step of 0.3 stops at 1.0 and the next
  // state starts from 0.
  if (ended) stateTime_ = length;
  FireEvents(*clip, before, stateTime_);
  if (entries != entries_) return;  // an event played another state and applied it
  // Only the step that reaches the end leaves the state. A clip started at its end by Play(name,
  // 1) holds its last pose.
  if (ended && before < length && !s.exitTo.empty() && HasState(s.exitTo)) {
    ApplyPose();  // the last pose of the clip that ended, then the next state's first
    Enter(s.exitTo, 0.0f);
  }
  ApplyPose();
}

GameObject* Animator::Target(const std::string& path) {
  if (path.empty()) return gameObject();
  // Looked up for each curve on every pose, so descendants added or replaced later are found.
  Transform* t = transform().Find(path);
  return t ? t->gameObject() : nullptr;
}

void Animator::ApplyPose() {
  const AnimatorController::State* s = controller ? controller->FindState(current_) : nullptr;
  if (!s || !s->clip) return;
  auto clip = s->clip;  // a curve may deactivate this object; keep the clip alive meanwhile
  float t = stateTime_;
  // stateTime_ itself stays unwrapped, because normalizedTime and FireEvents count whole loops
  // from it; only the curves see the wrapped time, such as 0.5 for 2.5 s of a 1 s clip.
  if (clip->loop && clip->length > 0.0f) t = std::fmod(stateTime_, clip->length);
  for (const AnimationCurve& curve : clip->curves) {
    GameObject* target = Target(curve.path);
    if (!target) continue;  // a missing part of the object is skipped
    if (!ApplyProperty(*target, curve.property, curve.Evaluate(t))) {
      // Poses are applied every frame, so each unknown property is reported once per animator.
      if (std::find(warned_.begin(), warned_.end(), curve.property) == warned_.end()) {
        warned_.push_back(curve.property);
        Log::Warning("Animator on '{0}': clip '{1}' animates an unknown property '{2}'",
                     gameObject()->name(), clip->name, curve.property);
      }
    }
  }
}

void Animator::OnEnable() {
  if (!playedWhileOff_) {
    // An empty name makes the default state be entered below. Booleans are kept through a disable,
    // unlike triggers.
    current_.clear();
    stateTime_ = 0.0f;
  }
  playedWhileOff_ = false;
  if (controller && !controller->states.empty()) {
    if (current_.empty()) Enter(controller->states.front().name, 0.0f);
    // Applied right away so the object does not show its old pose until LateUpdate.
    ApplyPose();
  }
}

// Triggers set before the animator went off are dropped, like the motion they asked for.
void Animator::OnDisable() { triggers_.clear(); }

void Animator::LateUpdate() { Tick(useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime); }

}  // namespace kh
