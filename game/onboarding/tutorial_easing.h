// The easing curves of the tutorials' fades, slides and camera moves.
#pragma once

#include <algorithm>

namespace kh {

// 1 - (1 - t)^3, not clamped: fast start, soft landing.
inline float EaseOutCubic(float t) {
  const float u = 1.0f - t;
  return 1.0f - u * u * u;
}

// Overshoots past 1 and settles back; t is clamped to [0, 1], so the curve ends at exactly 1.
inline float EaseOutBack(float t, float overshoot) {
  const float u = std::clamp(t, 0.0f, 1.0f) - 1.0f;
  return u * u * ((overshoot + 1.0f) * u + overshoot) + 1.0f;
}

// 3s^2 - 2s^3 of s clamped to [0, 1].
inline float SmoothStep01(float s) {
  s = std::clamp(s, 0.0f, 1.0f);
  return s * s * (3.0f - 2.0f * s);
}

}  // namespace kh
