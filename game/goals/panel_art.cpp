/*
 * Paints small sprites pixel by pixel. Each public function hands Draw a shader that maps a pixel
 * position to a colour, and keeps the result in a static local, so a picture is painted on the
 * first call and shared afterwards. Most shapes are signed distances, negative inside: min joins
 * two shapes, subtracting a radius thickens a line, and Coverage turns the distance into alpha.
 * Positions are fractions of the size n, with y growing upwards.
 */
#include "game/goals/panel_art.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "platform/render/texture.h"

namespace kh {

namespace {

// Signed distance functions in pixels; coverage takes one pixel of soft edge.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// Projects p onto the line and clamps to the ends, which gives strokes round caps. For a (0,0), b
// (10,0) and p (13,4), t is 1.3, clamped to 1, and the distance is 5. The ends must differ, or the
// division is by zero.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::length(p - (a + t * ab));
}

using Shader = std::function<glm::vec4(glm::vec2 p, float size)>;

std::shared_ptr<Sprite> Draw(const char* name, int size, const Shader& shade) {
  auto tex = std::make_shared<Texture2D>(size, size);
  tex->name = name;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Samples at the pixel's centre; clamping first keeps the 8-bit conversion below from
      // wrapping.
      const glm::vec4 c = glm::clamp(shade(glm::vec2(x + 0.5f, y + 0.5f), float(size)), 0.0f, 1.0f);
      tex->SetPixel(x, y,
                    glm::u8vec4(std::lround(c.r * 255), std::lround(c.g * 255),
                                std::lround(c.b * 255), std::lround(c.a * 255)));
    }
  tex->Apply();
  return Sprite::Create(tex, name);
}

}  // namespace

std::shared_ptr<Sprite> CheckboxEmptySprite() {
  static auto s = Draw("checkbox_empty", 96, [](glm::vec2 p, float n) {
    // Drawn in its own colour, so the check box image stays white and the ticked sprite shows true.
    const float d = std::abs(glm::length(p - glm::vec2(n * 0.5f)) - n * 0.40f) - n * 0.045f;
    // The white disc reaches the middle of the ring, so no gap shows between them.
    const float fill = Coverage(glm::length(p - glm::vec2(n * 0.5f)) - n * 0.40f);
    const glm::vec3 ring(0.72f, 0.67f, 0.82f);
    const glm::vec3 rgb = glm::vec3(1.0f) + (ring - glm::vec3(1.0f)) * Coverage(d);
    // The ring's outer half lies beyond the disc, so alpha takes the larger of the two.
    return glm::vec4(rgb, std::max(Coverage(d), fill));
  });
  return s;
}

std::shared_ptr<Sprite> CheckboxTickedSprite() {
  static auto s = Draw("checkbox_ticked", 96, [](glm::vec2 p, float n) {
    const glm::vec2 c(n * 0.5f);
    // The radius equals the empty box's ring radius plus half its width (0.40 + 0.045), so the
    // outline keeps its size when the sprites are swapped.
    const float disc = Coverage(glm::length(p - c) - n * 0.445f);
    // The tick, in white over a green disc.
    const glm::vec2 a(n * 0.29f, n * 0.52f), b(n * 0.44f, n * 0.36f), e(n * 0.72f, n * 0.66f);
    const float tick =
        Coverage(std::min(SegmentDistance(p, a, b), SegmentDistance(p, b, e)) - n * 0.055f);
    const glm::vec3 green(0.30f, 0.74f, 0.47f);
    const glm::vec3 rgb = green + (glm::vec3(1.0f) - green) * tick;
    return glm::vec4(rgb, disc);
  });
  return s;
}

std::shared_ptr<Sprite> ChevronSprite() {
  static auto s = Draw("chevron", 96, [](glm::vec2 p, float n) {
    const glm::vec2 a(n * 0.28f, n * 0.60f), b(n * 0.5f, n * 0.38f), e(n * 0.72f, n * 0.60f);
    const float d = std::min(SegmentDistance(p, a, b), SegmentDistance(p, b, e)) - n * 0.06f;
    return glm::vec4(1.0f, 1.0f, 1.0f, Coverage(d));
  });
  return s;
}

std::shared_ptr<Sprite> HintPointerSprite() {
  static auto s = Draw("hint_pointer", 96, [](glm::vec2 p, float n) {
    // A rounded arrow head pointing left with a short shaft.
    const glm::vec2 tip(n * 0.18f, n * 0.5f);
    const float head = std::min(SegmentDistance(p, tip, glm::vec2(n * 0.5f, n * 0.78f)),
                                SegmentDistance(p, tip, glm::vec2(n * 0.5f, n * 0.22f)));
    // Starts a little inside the tip so that the shaft does not blunt the point.
    const float shaft =
        SegmentDistance(p, tip + glm::vec2(n * 0.06f, 0.0f), glm::vec2(n * 0.82f, n * 0.5f));
    return glm::vec4(1.0f, 1.0f, 1.0f, Coverage(std::min(head, shaft) - n * 0.075f));
  });
  return s;
}

std::shared_ptr<Sprite> SparkleSprite() {
  static auto s = Draw("sparkle", 64, [](glm::vec2 p, float n) {
    // Folds the picture into one quadrant: 0 at the centre, 1 at the edge.
    const glm::vec2 q = glm::abs(p - glm::vec2(n * 0.5f)) / (n * 0.5f);
    // Four thin rays meeting in a bright core.
    const float star = std::max(0.0f, 1.0f - (std::sqrt(q.x) + std::sqrt(q.y)));
    // Fades out at about 0.45 of the half size. Beyond it only the rays are left: at (0.36, 0) the
    // alpha is full, at (0.36, 0.36) it is zero.
    const float core = std::max(0.0f, 1.0f - glm::length(q) * 2.2f);
    return glm::vec4(1.0f, 1.0f, 1.0f, std::clamp(star * 2.5f + core, 0.0f, 1.0f));
  });
  return s;
}

std::shared_ptr<Sprite> ConfettiSprite() {
  static auto s = Draw("confetti", 32, [](glm::vec2 p, float n) {
    // Distance to a box, rounded by the 2 pixels subtracted below. At size 32 the half extents are
    // 10.88 + 2 by 6.4 + 2, so the piece is wider than tall.
    const glm::vec2 q = glm::abs(p - glm::vec2(n * 0.5f)) - glm::vec2(n * 0.34f, n * 0.2f);
    const float d =
        glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - 2.0f;
    return glm::vec4(1.0f, 1.0f, 1.0f, Coverage(d));
  });
  return s;
}

}  // namespace kh
