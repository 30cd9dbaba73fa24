// The game's one random source. Seeded once, so a test or a replay sees the same numbers.
#pragma once

#include <cstdint>
#include <random>

#include <glm/vec2.hpp>

namespace kh {

class Random {
 public:
  static constexpr std::uint64_t kDefaultSeed = 20261223u;  // before any Seed call
  static void Seed(std::uint64_t seed);
  // Float in [min, max].
  static float Range(float min, float max);
  // Integer in [min, max), as the loop-list pick needs; returns min when max <= min.
  static int Range(int min, int max);
  static float Value();  // [0, 1]
  static glm::vec2 InsideUnitCircle();

 private:
  static std::mt19937_64& Engine();
};

}  // namespace kh
