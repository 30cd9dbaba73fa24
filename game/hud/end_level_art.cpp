/*
 * Paints four sprites pixel by pixel from formulas, with no image files. Draw calls a shader at
 * each pixel centre; the hotel and the stopwatch turn distances to shapes into coverage and stack
 * colours with Over, so a later call lies on top of an earlier one. Each public function keeps its
 * sprite in a function static: the painting runs once, on the first call, and callers share the
 * result. Shape sizes are fractions of n, the picture's side, so proportions hold if the size
 * changes.
 */
#include "game/hud/end_level_art.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/texture.h"

namespace kh {
namespace {

// Distances are in pixels with y going up; coverage takes one pixel of soft edge.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// Signed distance to a box: negative inside, zero on the edge. The rounding is cut from within
// half, so a radius does not make the box larger. With half (10, 5) and no radius, a point 13
// right of and 9 above the centre gives q = (3, 4) and a distance of 5.
float BoxDistance(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius = 0.0f) {
  const glm::vec2 q = glm::abs(p - centre) - half + glm::vec2(radius);
  return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  // The clamp keeps the nearest point between a and b, which gives a stroke round ends. The two
  // points must differ, or this divides by zero.
  const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::length(p - (a + t * ab));
}

// Paints `colour` over `under` with the given coverage.
glm::vec4 Over(glm::vec4 under, glm::vec3 colour, float cover) {
  const float a = cover + under.a * (1.0f - cover);
  // Nothing painted yet and nothing added: the division below would be by zero.
  if (a <= 0.0f) return glm::vec4(0.0f);
  // The result is not premultiplied: half coverage over an empty pixel keeps the full colour with
  // alpha 0.5, so soft edges do not darken.
  const glm::vec3 rgb = (colour * cover + glm::vec3(under) * under.a * (1.0f - cover)) / a;
  return glm::vec4(rgb, a);
}

using Shader = std::function<glm::vec4(glm::vec2 p, float size)>;

std::shared_ptr<Sprite> Draw(const char* name, int size, const Shader& shade) {
  auto tex = std::make_shared<Texture2D>(size, size);
  tex->name = name;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // The added half samples the middle of the pixel, and the clamp keeps each channel within a
      // byte once it is scaled by 255.
      const glm::vec4 c = glm::clamp(shade(glm::vec2(x + 0.5f, y + 0.5f), float(size)), 0.0f, 1.0f);
      tex->SetPixel(x, y,
                    glm::u8vec4(std::lround(c.r * 255), std::lround(c.g * 255),
                                std::lround(c.b * 255), std::lround(c.a * 255)));
    }
  tex->Apply();
  return Sprite::Create(tex, name);
}

}  // namespace

std::shared_ptr<Sprite> HotelSprite() {
  static auto s = Draw("hotel", 128, [](glm::vec2 p, float n) {
    const glm::vec3 wall(0.96f, 0.62f, 0.42f), roof(0.78f, 0.30f, 0.30f),
        window(1.0f, 0.90f, 0.55f), door(0.45f, 0.28f, 0.22f), outline(0.42f, 0.24f, 0.20f);
    const glm::vec2 c(n * 0.5f, n * 0.40f);
    const glm::vec2 half(n * 0.34f, n * 0.30f);
    glm::vec4 out(0.0f);
    // Body with an outline, a roof band on top, three rows of windows and a door.
    const float body = BoxDistance(p, c, half, n * 0.04f);
    // Subtracting from the distance grows the shape. The larger outline goes down first and the
    // wall covers its middle, leaving a rim of about 3.8 pixels at size 128.
    out = Over(out, outline, Coverage(body - n * 0.03f));
    out = Over(out, wall, Coverage(body));
    const float roofBand = BoxDistance(p, {n * 0.5f, n * 0.74f}, {n * 0.40f, n * 0.07f}, n * 0.05f);
    out = Over(out, outline, Coverage(roofBand - n * 0.03f));
    out = Over(out, roof, Coverage(roofBand));
    for (int row = 0; row < 2; ++row)
      for (int col = 0; col < 3; ++col) {
        // The columns fall at 0.31, 0.50 and 0.69 of the width, even about the middle.
        const glm::vec2 wc(n * (0.31f + 0.19f * col), n * (0.57f - 0.15f * row));
        out = Over(out, window, Coverage(BoxDistance(p, wc, {n * 0.055f, n * 0.05f}, n * 0.02f)));
      }
    out = Over(out, door,
               Coverage(BoxDistance(p, {n * 0.5f, n * 0.19f}, {n * 0.07f, n * 0.09f}, n * 0.035f)));
    // A little flag on the roof.
    out = Over(
        out, outline,
        Coverage(SegmentDistance(p, {n * 0.5f, n * 0.80f}, {n * 0.5f, n * 0.95f}) - n * 0.012f));
    out =
        Over(out, roof, Coverage(BoxDistance(p, {n * 0.56f, n * 0.91f}, {n * 0.06f, n * 0.035f})));
    return out;
  });
  return s;
}

std::shared_ptr<Sprite> StopwatchSprite() {
  static auto s = Draw("stopwatch", 128, [](glm::vec2 p, float n) {
    const glm::vec3 rim(0.20f, 0.62f, 0.64f), face(1.0f, 0.98f, 0.93f), hand(0.85f, 0.33f, 0.32f),
        ink(0.30f, 0.22f, 0.20f);
    const glm::vec2 c(n * 0.5f, n * 0.44f);
    const float r = n * 0.36f;
    glm::vec4 out(0.0f);
    // The crown and the two side buttons sit behind the rim.
    out = Over(out, rim,
               Coverage(BoxDistance(p, {n * 0.5f, n * 0.86f}, {n * 0.09f, n * 0.05f}, n * 0.03f)));
    out = Over(out, rim, Coverage(BoxDistance(p, {n * 0.5f, n * 0.80f}, {n * 0.035f, n * 0.05f})));
    for (float side : {-1.0f, 1.0f}) {
      // 0.707 is close to the sine and cosine of 45 degrees, so the buttons sit on the upper left
      // and upper right diagonals, centred just outside the rim.
      const glm::vec2 b = c + glm::vec2(side * 0.707f, 0.707f) * (r + n * 0.05f);
      out = Over(out, rim, Coverage(glm::length(p - b) - n * 0.055f));
    }
    const float d = glm::length(p - c);
    out = Over(out, rim, Coverage(d - r));
    // A smaller disc over the rim's disc leaves a ring 0.06 n wide, about 7.7 pixels.
    out = Over(out, face, Coverage(d - (r - n * 0.06f)));
    // Twelve ticks, the quarter ones longer.
    for (int i = 0; i < 12; ++i) {
      const float a = float(i) * 3.14159265f / 6.0f;
      // Sine for x and cosine for y start at the top and go clockwise: i = 3 gives (1, 0), the
      // right-hand side.
      const glm::vec2 dir(std::sin(a), std::cos(a));
      const float inner = i % 3 == 0 ? r - n * 0.15f : r - n * 0.12f;
      out = Over(
          out, ink,
          Coverage(SegmentDistance(p, c + dir * inner, c + dir * (r - n * 0.085f)) - n * 0.012f));
    }
    // The hand points at "+" time: a quarter past.
    out = Over(out, hand,
               Coverage(SegmentDistance(p, c, c + glm::vec2(n * 0.19f, n * 0.06f)) - n * 0.022f));
    // Painted last, so the hub covers the inner end of the hand.
    out = Over(out, ink, Coverage(d - n * 0.035f));
    return out;
  });
  return s;
}

std::shared_ptr<Sprite> KeyholeSprite() {
  static auto s = Draw("keyhole", 128, [](glm::vec2 p, float n) {
    // A round head over a flared slot.
    const float head = glm::length(p - glm::vec2(n * 0.5f, n * 0.62f)) - n * 0.20f;
    // Runs from 0 at the height of the head's centre towards 1 further down, so the slot's half
    // width grows from 0.07 n to almost 0.14 n at its foot.
    const float t = std::clamp((n * 0.62f - p.y) / (n * 0.50f), 0.0f, 1.0f);
    const float halfWidth = n * (0.07f + 0.07f * t);
    const float slot =
        std::max(std::abs(p.x - n * 0.5f) - halfWidth, std::max(p.y - n * 0.62f, n * 0.10f - p.y));
    // The smaller distance joins the head and the slot into one shape. The colour stays white even
    // where alpha is 0; only the alpha draws the keyhole.
    return glm::vec4(1.0f, 1.0f, 1.0f, Coverage(std::min(head, slot)));
  });
  return s;
}

std::shared_ptr<Sprite> RaysSprite() {
  static auto s = Draw("rays", 128, [](glm::vec2 p, float n) {
    const glm::vec2 q = p - glm::vec2(n * 0.5f);
    const float r = glm::length(q) / (n * 0.5f);
    const float a = std::atan2(q.y, q.x);
    // The cosine peaks twelve times in a turn, one ray every 30 degrees; squaring it below makes
    // the rays narrower.
    const float ray = 0.5f + 0.5f * std::cos(a * 12.0f);
    const float fade = std::clamp(1.0f - r, 0.0f, 1.0f);
    // Halfway out along the middle of a ray, ray is 1 and fade 0.5, giving 0.8 * 0.5 = 0.4. Fade
    // reaches 0 at the middle of each side, so the corners stay empty.
    return glm::vec4(1.0f, 1.0f, 1.0f, std::clamp(ray * ray * fade * 1.6f, 0.0f, 1.0f) * fade);
  });
  return s;
}

}  // namespace kh
