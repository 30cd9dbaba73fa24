// An editable easing curve over [0, 1]: maps a time fraction to a movement fraction. Either a
// named ease (with an overshoot for the "back" eases) or keyframes with slopes, joined by cubic
// Hermite pieces, so a curve may overshoot 1 and settle back.
#pragma once

#include <string>
#include <vector>

namespace kh {

class EasingCurve {
 public:
  enum class Named { Linear, Smooth, InCubic, OutCubic, InOutCubic, OutBack, InOutBack, Keys };
  struct Key {
    float time = 0.0f;
    float value = 0.0f;
    float inSlope = 0.0f;   // slope arriving at the key
    float outSlope = 0.0f;  // slope leaving it
  };

  // The default: ease in and out with flat ends, 3t² − 2t³.
  EasingCurve() = default;
  static EasingCurve Of(Named kind, float overshoot = kDefaultOvershoot);
  // Keys need not be sorted; at least one is needed for the curve to mean anything (none reads
  // as linear).
  static EasingCurve FromKeys(std::vector<Key> keys);
  // A name as level files write it ("smooth", "outBack", ...); false when unknown.
  static bool FromName(const std::string& name, float overshoot, EasingCurve& out);
  static const std::vector<std::string>& Names();

  float Evaluate(float t) const;

  Named kind() const { return kind_; }
  float overshoot() const { return overshoot_; }
  const std::vector<Key>& keys() const { return keys_; }

  static constexpr float kDefaultOvershoot = 1.70158f;

 private:
  Named kind_ = Named::Smooth;
  float overshoot_ = kDefaultOvershoot;
  std::vector<Key> keys_;  // sorted by time; Keys only
};

}  // namespace kh
