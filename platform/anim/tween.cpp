/*
 * Keeps one process-wide list of tweens and moves each forward on Tick, writing an eased value to
 * a scale, an alpha or an integer callback. Scale, Fade and Value fill a Running and hand it to
 * Add, which gives it an id. Tick waits out the delay, reads the start value through Begin, then
 * calls Apply while time remains and Finish at the end. Callbacks may start or cancel tweens in
 * mid-tick, so cancelling there only marks them done, and the list is swept after the loop.
 * Nothing is locked, so all calls belong on one thread.
 */
#include "platform/anim/tween.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"

namespace kh {

float ApplyEase(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2.0f - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      float u = 1.0f - t;
      return 1.0f - u * u * u;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.0f * t * t * t;
      float u = 1.0f - t;
      return 1.0f - 4.0f * u * u * u;
    }
    case Ease::OutBack: {
      const float o = 1.70158f;
      float u = t - 1.0f;
      // Passes 1 before settling: t = 0.5 gives u = -0.5 and about 1.088. At t = 0 the terms
      // cancel to 0.
      return 1.0f + (o + 1.0f) * u * u * u + o * u * u;
    }
    case Ease::SmoothStep:
      return t * t * (3.0f - 2.0f * t);
  }
  return t;
}

namespace {

struct Running {
  enum class Kind { Scale, Fade, Value };
  Tween::Id id = 0;
  Kind kind = Kind::Value;
  float duration = 0.0f;
  float elapsed = 0.0f;
  bool begun = false;  // delay over, start value read
  bool done = false;
  TweenOptions options;
  bool hasOwner = false;
  int sceneLoad = 0;  // for value tweens without an owner

  Handle<GameObject> scaleTarget;  // a Transform has no life of its own: its object's is used
  Handle<CanvasGroup> fadeTarget;
  glm::vec3 fromScale{1.0f}, toScale{1.0f};
  float fromAlpha = 0.0f, toAlpha = 0.0f;
  int fromInt = 0, toInt = 0;
  std::function<void(int)> onUpdate;
};

// Held by pointer so a callback that starts a tween cannot move the one that is calling it.
std::vector<std::unique_ptr<Running>>& Tweens() {
  static std::vector<std::unique_ptr<Running>> tweens;
  return tweens;
}
Tween::Id nextId = 1;
// Set while Tick walks the list; it tells CancelAll that entries must not be destroyed yet.
bool ticking = false;

int CurrentLoad() { return Scene::Active() ? Scene::Active()->loadCount() : 0; }

Tween::Id Add(Running r) {
  r.id = nextId++;
  // Remembered apart from the handle, because an owner destroyed later would otherwise look the
  // same as no owner at all.
  r.hasOwner = bool(r.options.owner);
  r.sceneLoad = CurrentLoad();
  Tweens().push_back(std::make_unique<Running>(std::move(r)));
  return Tweens().back()->id;
}

// False once the tween can no longer run: its target or owner is gone.
bool StillHasTarget(const Running& r) {
  if (r.hasOwner && !r.options.owner) return false;
  switch (r.kind) {
    case Running::Kind::Scale:
      return bool(r.scaleTarget);
    case Running::Kind::Fade:
      return bool(r.fadeTarget);
    case Running::Kind::Value:
      // With a live owner the tween carries on across scene loads; without one it lasts only while
      // the load count matches the one noted in Add.
      return r.hasOwner || r.sceneLoad == CurrentLoad();
  }
  return false;
}

// Runs once per tween. It dereferences the target, so StillHasTarget must have passed in the same
// tick.
void Begin(Running& r) {
  r.begun = true;
  if (r.kind == Running::Kind::Scale) r.fromScale = r.scaleTarget->transform().localScale;
  if (r.kind == Running::Kind::Fade) r.fromAlpha = r.fadeTarget->alpha;
}

void Apply(Running& r, float k) {
  switch (r.kind) {
    case Running::Kind::Scale:
      r.scaleTarget->transform().localScale = r.fromScale + (r.toScale - r.fromScale) * k;
      break;
    case Running::Kind::Fade:
      r.fadeTarget->alpha = r.fromAlpha + (r.toAlpha - r.fromAlpha) * k;
      break;
    case Running::Kind::Value:
      // Rounds to the nearest whole number, halves away from zero: 0 to 10 at k = 0.25 is 2.5 and
      // reports 3. An ease that overshoots can report numbers past toInt before Finish.
      if (r.onUpdate)
        r.onUpdate(int(std::lround(float(r.fromInt) + float(r.toInt - r.fromInt) * k)));
      break;
  }
}

// Writes the exact end value (an overshooting ease may not end on it).
void Finish(Running& r) {
  switch (r.kind) {
    case Running::Kind::Scale:
      r.scaleTarget->transform().localScale = r.toScale;
      break;
    case Running::Kind::Fade:
      r.fadeTarget->alpha = r.toAlpha;
      break;
    case Running::Kind::Value:
      if (r.onUpdate) r.onUpdate(r.toInt);
      break;
  }
}

// Skips done tweens, which stay in the list until the next sweep, so a cancelled id stops counting
// as running at once.
Running* FindRunning(Tween::Id id) {
  for (auto& r : Tweens())
    if (r->id == id && !r->done) return r.get();
  return nullptr;
}

}  // namespace

Tween::Id Tween::Scale(Transform* target, glm::vec3 to, float duration, Options options) {
  if (!target) return 0;
  Running r;
  r.kind = Running::Kind::Scale;
  r.scaleTarget = target->gameObject();
  r.toScale = to;
  r.duration = duration;
  r.options = std::move(options);
  return Add(std::move(r));
}

Tween::Id Tween::Fade(CanvasGroup* target, float to, float duration, Options options) {
  if (!target) return 0;
  Running r;
  r.kind = Running::Kind::Fade;
  r.fadeTarget = target;
  r.toAlpha = to;
  r.duration = duration;
  r.options = std::move(options);
  return Add(std::move(r));
}

Tween::Id Tween::Value(int from, int to, float duration, std::function<void(int)> onUpdate,
                       Options options) {
  Running r;
  r.kind = Running::Kind::Value;
  r.fromInt = from;
  r.toInt = to;
  r.onUpdate = std::move(onUpdate);
  r.duration = duration;
  r.options = std::move(options);
  return Add(std::move(r));
}

void Tween::Cancel(Id id) {
  if (Running* r = FindRunning(id)) r->done = true;
}

void Tween::CancelAll() {
  // During a tick the marks must be enough: clearing the list would destroy the Running whose
  // callback is making this call.
  for (auto& r : Tweens()) r->done = true;
  // Outside a tick the callbacks (and what they hold) are released at once.
  if (!ticking) Tweens().clear();
}

bool Tween::IsTweening(Id id) { return id != 0 && FindRunning(id) != nullptr; }

void Tween::Tick(float scaledDt, float unscaledDt) {
  auto& tweens = Tweens();
  ticking = true;
  // Tweens started by a callback during this tick wait for the next one.
  size_t count = tweens.size();
  for (size_t i = 0; i < count; ++i) {
    // Looked up by index because a callback may add a tween and reallocate the vector. The
    // reference stays good, as the Running itself does not move.
    Running& r = *tweens[i];
    if (r.done) continue;
    if (!StillHasTarget(r)) {
      r.done = true;
      continue;
    }
    r.elapsed += r.options.unscaled ? unscaledDt : scaledDt;
    if (r.elapsed < r.options.delay) continue;
    if (!r.begun) Begin(r);
    // Time past the delay counts in the same frame: delay 0.5, duration 1 and elapsed 0.75 give
    // 0.25, which out-quad turns into 0.4375. A duration of zero or less goes straight to Finish.
    float active = r.elapsed - r.options.delay;
    if (r.duration > 0.0f && active < r.duration) {
      Apply(r, ApplyEase(r.options.ease, active / r.duration));
      continue;
    }
    Finish(r);
    if (r.done) continue;  // cancelled by its own update callback
    // Marked before onComplete runs, so IsTweening and Count already leave this tween out when the
    // callback asks.
    r.done = true;
    if (auto onComplete = std::move(r.options.onComplete)) onComplete();
  }
  tweens.erase(std::remove_if(tweens.begin(), tweens.end(), [](const auto& r) { return r->done; }),
               tweens.end());
  ticking = false;
}

int Tween::Count() {
  int n = 0;
  for (auto& r : Tweens())
    if (!r->done) ++n;
  return n;
}

}  // namespace kh
