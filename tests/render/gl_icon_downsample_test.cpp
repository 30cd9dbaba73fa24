// The icon baker's filter from its doubled picture to the icon: transparent blocks stay clear and
// every other block is the premultiplied average, byte for byte what a plain average gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/backends/sdl_gl/gl_icon_baker.h"
#include "platform/render/texture.h"

namespace kh {
namespace {

// Every block through the same float average, empty ones included.
glm::u8vec4 PlainAverage(const std::vector<std::uint8_t>& big, int n, int x, int y) {
  const int s = GlIconBaker::kSupersample;
  float r = 0, g = 0, b = 0, a = 0;
  for (int j = 0; j < s; ++j)
    for (int i = 0; i < s; ++i) {
      const std::uint8_t* p = &big[(size_t(y * s + j) * size_t(n) + size_t(x * s + i)) * 4];
      float pa = p[3] / 255.0f;
      r += p[0] * pa;
      g += p[1] * pa;
      b += p[2] * pa;
      a += pa;
    }
  if (a <= 0.0f) return glm::u8vec4(0);
  return {std::uint8_t(std::min(255.0f, r / a + 0.5f)),
          std::uint8_t(std::min(255.0f, g / a + 0.5f)),
          std::uint8_t(std::min(255.0f, b / a + 0.5f)),
          std::uint8_t(std::min(255.0f, a / float(s * s) * 255.0f + 0.5f))};
}

TEST(GlIconDownsample, EqualsThePlainAverageOfEveryBlock) {
  const int size = 24, n = size * GlIconBaker::kSupersample;
  std::mt19937 rng(7);
  std::vector<std::uint8_t> big(size_t(n) * size_t(n) * 4);
  for (size_t k = 0; k < big.size(); k += 4) {
    // Empty background, colour with no alpha (must not show), half-covered rims and solid model.
    int kind = int(rng() % 4);
    for (int c = 0; c < 3; ++c) big[k + size_t(c)] = std::uint8_t(rng());
    big[k + 3] = kind == 0 || kind == 1 ? 0 : kind == 2 ? std::uint8_t(1 + rng() % 254) : 255;
    if (kind == 0) big[k] = big[k + 1] = big[k + 2] = 0;
  }
  // A fully empty corner, as around every real icon.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) big[(size_t(y) * size_t(n) + size_t(x)) * 4 + 3] = 0;
  Texture2D icon(size, size);
  std::fill(icon.pixels().begin(), icon.pixels().end(), std::uint8_t(99));  // stale contents
  GlIconBaker::Downsample(big.data(), n, icon);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      ASSERT_EQ(icon.GetPixel(x, y), PlainAverage(big, n, x, y)) << x << "," << y;
  EXPECT_EQ(icon.GetPixel(0, 0), glm::u8vec4(0));
}

}  // namespace
}  // namespace kh
