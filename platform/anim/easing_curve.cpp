/*
 * Builds curves from a named ease, a name string or a list of keys, and evaluates them at a time
 * fraction. The builders settle the kind, the overshoot and the key order up front, so Evaluate
 * only has to switch on the kind or, for keys, find the two around t and blend between them. The
 * named formulas do not clamp t, while a keyed curve holds its first and last values outside its
 * keys.
 */
#include "platform/anim/easing_curve.h"

#include <algorithm>
#include <cmath>

namespace kh {

namespace {
struct NamedEntry {
  const char* name;
  EasingCurve::Named kind;
};
const NamedEntry kNamed[] = {
    {"linear", EasingCurve::Named::Linear},         {"smooth", EasingCurve::Named::Smooth},
    {"inCubic", EasingCurve::Named::InCubic},       {"outCubic", EasingCurve::Named::OutCubic},
    {"inOutCubic", EasingCurve::Named::InOutCubic}, {"outBack", EasingCurve::Named::OutBack},
    {"inOutBack", EasingCurve::Named::InOutBack},
};

float Hermite(const EasingCurve::Key& a, const EasingCurve::Key& b, float t) {
  const float span = b.time - a.time;
  if (span <= 0.0f) return b.value;
  const float u = (t - a.time) / span;
  const float u2 = u * u, u3 = u2 * u;
  // Slopes are per unit of time but u runs from 0 to 1, hence the factor span. Keys (0, 0) and
  // (0.5, 1) with flat slopes give 0.5 at t = 0.25.
  return (2 * u3 - 3 * u2 + 1) * a.value + (u3 - 2 * u2 + u) * span * a.outSlope +
         (-2 * u3 + 3 * u2) * b.value + (u3 - u2) * span * b.inSlope;
}
}  // namespace

EasingCurve EasingCurve::Of(Named kind, float overshoot) {
  EasingCurve c;
  // Named::Keys without any keys has nothing to blend, so it turns into Linear.
  c.kind_ = kind == Named::Keys ? Named::Linear : kind;
  c.overshoot_ = overshoot;
  return c;
}

EasingCurve EasingCurve::FromKeys(std::vector<Key> keys) {
  EasingCurve c;
  if (keys.empty()) return Of(Named::Linear);
  // Evaluate's binary search needs ascending times. Keys at equal times keep the order given,
  // which makes a step from the first one's value to the last one's.
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
  c.kind_ = Named::Keys;
  c.keys_ = std::move(keys);
  return c;
}

bool EasingCurve::FromName(const std::string& name, float overshoot, EasingCurve& out) {
  for (const NamedEntry& e : kNamed)
    if (name == e.name) {
      out = Of(e.kind, overshoot);
      return true;
    }
  return false;
}

const std::vector<std::string>& EasingCurve::Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (const NamedEntry& e : kNamed) v.emplace_back(e.name);
    return v;
  }();
  return names;
}

float EasingCurve::Evaluate(float t) const {
  const float o = overshoot_;
  switch (kind_) {
    case Named::Linear:
      return t;
    case Named::Smooth:
      return t * t * (3.0f - 2.0f * t);
    case Named::InCubic:
      return t * t * t;
    case Named::OutCubic:
      return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
    case Named::InOutCubic:
      return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
    case Named::OutBack: {
      const float s = t - 1.0f;
      return 1.0f + (o + 1.0f) * s * s * s + o * s * s;
    }
    case Named::InOutBack: {
      // Both halves give 0.5 at t = 0.5 whatever c is, so the curve has no jump there.
      const float c = o * 1.525f;
      const float u = 2.0f * t;
      if (t < 0.5f) return (u * u * ((c + 1.0f) * u - c)) / 2.0f;
      const float v = u - 2.0f;
      return (v * v * ((c + 1.0f) * v + c) + 2.0f) / 2.0f;
    }
    case Named::Keys:
      break;
  }
  if (keys_.empty()) return t;
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  // For a numeric t the two checks above leave it strictly between the end keys, so next is
  // neither begin nor end and next - 1 exists.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                               [](float x, const Key& k) { return x < k.time; });
  return Hermite(*(next - 1), *next, t);
}

}  // namespace kh
