#include "platform/core/random.h"

#include <cmath>

namespace kh {

std::mt19937_64& Random::Engine() {
  static std::mt19937_64 engine(kDefaultSeed);
  return engine;
}

void Random::Seed(std::uint64_t seed) { Engine().seed(seed); }

float Random::Value() {
  // 24 random bits give every float in [0, 1] on an even grid, the same on every platform.
  return float(Engine()() >> 40) / float((1u << 24) - 1);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  std::uint64_t span = std::uint64_t(std::int64_t(max) - std::int64_t(min));
  return int(std::int64_t(min) + std::int64_t(Engine()() % span));
}

glm::vec2 Random::InsideUnitCircle() {
  float angle = Range(0.0f, 6.2831853f);
  float radius = std::sqrt(Value());
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

}  // namespace kh
