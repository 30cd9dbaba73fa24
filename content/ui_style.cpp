// UI sprites from signed distances: every shape is a distance function in pixels, and a pixel's
// coverage is how far its centre lies inside (0.5 - d, clamped), which gives one-pixel
// anti-aliased edges at any size. Layers are composed with straight-alpha "over".
#include "content/ui_style.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "content/models/mesh_builder.h"
#include "content/parallel_jobs.h"
#include "platform/render/texture.h"

namespace kh {
namespace {
using glm::vec2;
using glm::vec4;
using Sdf = std::function<float(vec2)>;
constexpr float kPi = 3.14159265f;

// The half extents include the corner radius: q measures from the inner box left after taking r
// off each side. For half 31 and r 24, a point 31 right of the centre gives q.x = 24, and 24 - 24
// = 0, so it lies on the edge. The min term supplies the negative distance inside. Keep r no
// larger than the smaller half extent.
float RoundBox(vec2 p, vec2 c, vec2 half, float r) {
  vec2 q = glm::abs(p - c) - half + vec2(r);
  return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}
float Circle(vec2 p, vec2 c, float r) { return glm::length(p - c) - r; }
// Projects p onto the line, clamps to the two ends and measures from there, which gives round caps
// reaching half the thickness past a and b. The ends must differ, because equal ends divide zero
// by zero.
float Segment(vec2 p, vec2 a, vec2 b, float thickness) {
  vec2 pa = p - a, ba = b - a;
  float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - thickness * 0.5f;
}
// Distance to a closed polygon, negative inside (even-odd rule).
float Polygon(vec2 p, const std::vector<vec2>& v) {
  // Keeps the smallest squared distance over the edges, so one square root at the end is enough.
  // Reading v[0] means the list must hold at least one point.
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1.0f;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    vec2 e = v[j] - v[i], w = p - v[i];
    vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    // An edge counts as crossed when it spans p's height and passes on one given side of p. The
    // all-true case handles edges running one way and the all-false case those running the other,
    // so the winding of the points does not matter. Each crossing flips the sign, and an odd
    // number leaves it negative, meaning inside.
    bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}
// Min and max keep the outline exact, but away from it the value may be smaller in size than the
// true distance. That does no harm to a one-pixel edge, yet a large outset or a wide shadow of a
// combined shape can differ a little from a true offset.
float Union(float a, float b) { return std::min(a, b); }
float Subtract(float a, float b) { return std::max(a, -b); }
// The radius r runs along the middle of the band: r 36 with thickness 4 covers radii 34 to 38.
float Ring(vec2 p, vec2 c, float r, float thickness) {
  return std::abs(glm::length(p - c) - r) - thickness * 0.5f;
}

// Returns points * 2 corners, outer and inner by turns, starting with an outer one straight up (y
// grows upwards in these pictures). Five points give a corner every 36 degrees; turn adds a
// rotation in radians.
std::vector<vec2> StarPoints(vec2 c, float outer, float inner, int points, float turn = 0.0f) {
  std::vector<vec2> v;
  for (int i = 0; i < points * 2; ++i) {
    float a = kPi * 0.5f + turn + kPi * float(i) / float(points);
    float r = i % 2 ? inner : outer;
    v.push_back(c + vec2(std::cos(a), std::sin(a)) * r);
  }
  return v;
}

// A float picture that starts fully transparent and is painted in call order, each layer over the
// ones before it. Colours stay unrounded until ToSprite turns them into bytes, so stacking many
// layers loses no precision to rounding to 8 bits.
class Canvas {
 public:
  Canvas(int w, int h) : w_(w), h_(h), px_(size_t(w) * size_t(h), vec4(0.0f)) {}
  int w() const { return w_; }
  int h() const { return h_; }
  vec2 center() const { return {float(w_) * 0.5f, float(h_) * 0.5f}; }

  // Paints the inside of `sdf` with a colour that may vary over the picture.
  void Fill(const Sdf& sdf, const std::function<vec4(vec2)>& color, float feather = 1.0f) {
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        vec2 p(float(x) + 0.5f, float(y) + 0.5f);
        float d = sdf(p);
        // The edge ramp is centred on the outline: with feather 1, d = -0.5 gives full cover, d =
        // 0 gives half and d = 0.5 gives none. A larger feather widens the ramp equally to both
        // sides.
        float cover = std::clamp(0.5f - d / feather, 0.0f, 1.0f);
        if (cover <= 0.0f) continue;
        vec4 c = color(p);
        // Coverage scales alpha alone and leaves the colour as it is, because the pixels hold
        // straight alpha.
        Over(px_[size_t(y) * size_t(w_) + size_t(x)], vec4(glm::vec3(c), c.a * cover));
      }
  }
  void Fill(const Sdf& sdf, vec4 color, float feather = 1.0f) {
    Fill(
        sdf, [color](vec2) { return color; }, feather);
  }
  // A soft shadow: alpha falls from `alpha` inside to 0 over `spread` pixels outside the shape.
  void Shadow(const Sdf& sdf, vec4 color, float spread) {
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        float d = sdf(vec2(float(x) + 0.5f, float(y) + 0.5f));
        // The fade starts a quarter of the spread inside the outline and ends three quarters
        // outside it. With spread 8 it runs from d = -2 to d = 6, and on the outline itself u =
        // 0.25, which leaves about 84% of the colour's alpha. Leave at least three quarters of the
        // spread free around the shape or the canvas edge cuts the fade.
        float u = std::clamp((d + spread * 0.25f) / spread, 0.0f, 1.0f);
        float a = color.a * (1.0f - u * u * (3.0f - 2.0f * u));
        if (a > 0.0f) Over(px_[size_t(y) * size_t(w_) + size_t(x)], vec4(glm::vec3(color), a));
      }
  }

  std::shared_ptr<Sprite> ToSprite(const std::string& name, vec4 border = vec4(0.0f)) const {
    auto tex = std::make_shared<Texture2D>(w_, h_);
    tex->name = name;
    auto& out = tex->pixels();
    out.resize(size_t(w_) * size_t(h_) * 4);
    // Clamping comes before the cast because a value outside 0 to 255 would wrap in a byte. Rows
    // are copied in canvas order with no flip, so row 0 is the bottom of the picture.
    for (size_t i = 0; i < px_.size(); ++i)
      for (int k = 0; k < 4; ++k)
        out[i * 4 + size_t(k)] =
            std::uint8_t(std::lround(std::clamp(px_[i][k], 0.0f, 1.0f) * 255.0f));
    // Apply comes after the last byte is written and before the sprite is created from the
    // texture.
    tex->Apply();
    return Sprite::Create(tex, name, border);
  }

 private:
  // Straight-alpha blending weights each colour by its own share of the result and divides by the
  // total. Half-transparent white over opaque black gives a = 0.5 + 1 * 0.5 = 1 and a colour of
  // 0.5 / 1 = 0.5.
  static void Over(vec4& dst, vec4 src) {
    float a = src.a + dst.a * (1.0f - src.a);
    // Two fully transparent pixels would divide zero by zero, so the destination stays as it was.
    if (a <= 0.0f) return;
    glm::vec3 c = (glm::vec3(src) * src.a + glm::vec3(dst) * dst.a * (1.0f - src.a)) / a;
    dst = vec4(c, a);
  }
  int w_, h_;
  // Row by row, pixel (x, y) at y * w_ + x, with colour not multiplied by alpha.
  std::vector<vec4> px_;
};

// Blends alpha along with the colour. The clamp lets callers pass a rough gradient position that
// runs past either end of a shape.
vec4 Mix(vec4 a, vec4 b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
vec4 WithAlpha(vec4 c, float a) { return {c.r, c.g, c.b, a}; }
const vec4 kWhite(1.0f);

// The icon base every round icon shares: a soft shadow, a disc and a darker rim.
void Badge(Canvas& cv, vec4 face, vec4 rim) {
  vec2 c = cv.center();
  // The radius comes from the width alone, so the canvas should be square; 128 pixels give about
  // 53.8.
  float r = float(cv.w()) * 0.42f;
  cv.Shadow([&](vec2 p) { return Circle(p, c + vec2(0, -4), r); }, Palette().shadow, 10.0f);
  cv.Fill([&](vec2 p) { return Circle(p, c, r); }, rim);
  // The face is 7 pixels smaller in radius and sits 3 higher, so the rim shows 4 pixels wide at
  // the top and 10 at the bottom, which gives the disc some thickness. The gradient runs from the
  // bottom of the disc to its top.
  cv.Fill([&](vec2 p) { return Circle(p, c + vec2(0, 3), r - 7); },
          [&](vec2 p) { return Mix(face, Mix(face, kWhite, 0.35f), (p.y - c.y + r) / (2 * r)); });
}

std::shared_ptr<Sprite> NineSlice(const std::string& name, int size, float radius,
                                  const std::function<void(Canvas&, vec2 half, float r)>& draw) {
  // The draw callback gets half the size, which serves both as the centre and as the half extents
  // of the whole canvas.
  Canvas cv(size, size);
  draw(cv, vec2(float(size) * 0.5f), radius);
  // The border clears the rounded corner by 4 pixels, so corners keep their shape when the middle
  // stretches. The size must exceed twice the border: 64 with radius 24 gives borders of 28 and
  // leaves 8 pixels to stretch.
  float b = radius + 4.0f;
  return cv.ToSprite(name, vec4(b, b, b, b));
}
}  // namespace

// Built on first use and constant afterwards, so the drawing jobs can read it from several threads
// without a lock.
const UiPalette& Palette() {
  static const UiPalette p = [] {
    UiPalette q;
    q.background = Rgb(0x3b2a22);
    q.panel = Rgb(0xfff6e6);
    q.panelEdge = Rgb(0xe2c9a6);
    q.primary = Rgb(0x2fa89a);
    q.primaryDark = Rgb(0x1d7a70);
    q.accent = Rgb(0xff7a59);
    q.accentDark = Rgb(0xd9553a);
    q.success = Rgb(0x5cbf60);
    q.danger = Rgb(0xe8493f);
    q.gold = Rgb(0xffc83d);
    q.goldDark = Rgb(0xd9962b);
    q.text = Rgb(0x4a3426);
    q.textLight = Rgb(0xffffff);
    q.textMuted = Rgb(0xa38b78);
    q.shadow = Rgb(0x2a1a10, 0.35f);
    q.dim = Rgb(0x1a120d, 0.6f);
    return q;
  }();
  return p;
}

// Queues the drawing jobs, runs them and returns the filled set. A new sprite needs a field, a job
// here that sets it, and an entry in All(), since Find searches that list.
UiSprites DrawUiSprites(int threads) {
  const UiPalette& pal = Palette();
  UiSprites s;
  // One job per sprite: each draws on its own canvas and sets only its own field.
  std::vector<std::function<void()>> jobs;
  // The jobs capture s, pal and the helper lambdas below by reference. That holds because
  // RunInParallel returns after the last job is done, while these locals are still alive.
  jobs.push_back([&] {
    s.roundedRect = NineSlice("roundedRect", 64, 24, [](Canvas& cv, vec2 h, float r) {
      // One pixel of margin keeps the anti-aliased edge from being cut off by the canvas.
      cv.Fill([&](vec2 p) { return RoundBox(p, h, h - vec2(1), r); }, kWhite);
    });
  });
  jobs.push_back([&] {
    s.roundedFrame = NineSlice("roundedFrame", 64, 24, [](Canvas& cv, vec2 h, float r) {
      // Taking the absolute distance turns the box into an outline 3 pixels to each side of its
      // edge. The edge lies 4 pixels in, so the frame covers 1 to 7 pixels from the canvas border,
      // and its outer corner radius is 21 + 3 = 24, the same as roundedRect's.
      cv.Fill([&](vec2 p) { return std::abs(RoundBox(p, h, h - vec2(4), r - 3)) - 3.0f; }, kWhite);
    });
  });
  jobs.push_back([&] {
    Canvas cv(96, 64);
    vec2 c = cv.center();
    // A radius equal to the half height makes the ends half circles. The borders of 33 keep those
    // ends out of the part that stretches.
    cv.Fill([&](vec2 p) { return RoundBox(p, c, vec2(47, 31), 31); }, kWhite);
    s.pill = cv.ToSprite("pill", vec4(33, 31, 33, 31));
  });
  jobs.push_back([&] {
    s.button = NineSlice("button", 96, 26, [](Canvas& cv, vec2 h, float r) {
      // A lip under the face makes it read as pressable; both are grey-white so a tint colours
      // them.
      cv.Fill([&](vec2 p) { return RoundBox(p, h - vec2(0, 3), h - vec2(2, 5), r); },
              vec4(0.72f, 0.72f, 0.72f, 1));
      // The lip spans y 2 to 88 and the face 8 to 94, so 6 pixels of lip show below the face. The
      // lip has to be painted first.
      cv.Fill([&](vec2 p) { return RoundBox(p, h + vec2(0, 3), h - vec2(2, 5), r); },
              [&](vec2 p) { return Mix(vec4(0.93f, 0.93f, 0.93f, 1), kWhite, p.y / (2 * h.y)); });
      // A gloss strip near the top edge. Its rounded ends lie within the 30-pixel borders, so
      // stretching the button lengthens the strip without distorting them.
      cv.Fill([&](vec2 p) { return RoundBox(p, h + vec2(0, h.y - 16), vec2(h.x - 18, 4), 4); },
              vec4(1, 1, 1, 0.45f));
    });
  });
  jobs.push_back([&] {
    Canvas cv(96, 96);
    vec2 c = cv.center();
    // The fade ends 18 pixels outside the box, 38 from the centre, well inside the canvas. The
    // straight part of each side is 2 * (20 - 16) = 8 pixels, exactly what the borders of 44 leave
    // to stretch.
    cv.Shadow([&](vec2 p) { return RoundBox(p, c, vec2(20), 16); }, vec4(0, 0, 0, 0.45f), 24.0f);
    s.softShadow = cv.ToSprite("softShadow", vec4(44, 44, 44, 44));
  });
  jobs.push_back([&] {
    s.panel = NineSlice("panel", 128, 32, [&](Canvas& cv, vec2 h, float r) {
      cv.Fill([&](vec2 p) { return RoundBox(p, h, h - vec2(1), r); }, pal.panelEdge);
      // Raising the inner box by one pixel leaves 5 pixels of edge at the bottom, 3 at the top and
      // 4 at the sides.
      cv.Fill([&](vec2 p) { return RoundBox(p, h + vec2(0, 1), h - vec2(5), r - 4); },
              [&](vec2 p) {
                return Mix(Mix(pal.panel, pal.panelEdge, 0.25f), pal.panel, p.y / (2 * h.y));
              });
      cv.Fill([&](vec2 p) { return RoundBox(p, vec2(h.x, 2 * h.y - 16), vec2(h.x - 20, 3), 3); },
              vec4(1, 1, 1, 0.7f));
    });
  });
  jobs.push_back([&] {
    s.rowPanel = NineSlice("rowPanel", 64, 18, [&](Canvas& cv, vec2 h, float r) {
      cv.Fill([&](vec2 p) { return RoundBox(p, h - vec2(0, 2), h - vec2(1, 3), r); },
              Mix(pal.panelEdge, pal.text, 0.15f));
      cv.Fill([&](vec2 p) { return RoundBox(p, h + vec2(0, 1), h - vec2(1, 3), r); }, kWhite);
    });
  });
  jobs.push_back([&] {
    s.slot = NineSlice("slot", 64, 16, [&](Canvas& cv, vec2 h, float r) {
      cv.Fill([&](vec2 p) { return RoundBox(p, h, h - vec2(1), r); },
              Mix(pal.panelEdge, pal.text, 0.1f));
      // The inner box is shifted down, the reverse of the panel, so the darker edge is thicker at
      // the top and the slot reads as sunken.
      cv.Fill([&](vec2 p) { return RoundBox(p, h - vec2(0, 1.5f), h - vec2(4), r - 3); },
              Mix(pal.panel, pal.panelEdge, 0.45f));
    });
  });
  jobs.push_back([&] {
    Canvas cv(160, 64);
    vec2 c = cv.center();
    // The tails are painted before the plate, which covers x 24 to 136 and hides their inner 10
    // pixels. Borders of 44 keep both tails, notches included, out of the stretched middle.
    std::vector<vec2> left = {{2, 10}, {34, 10}, {34, 46}, {2, 46}, {14, 28}};
    std::vector<vec2> right = {{158, 10}, {146, 28}, {158, 46}, {126, 46}, {126, 10}};
    cv.Fill([&](vec2 p) { return Polygon(p, left); }, pal.accentDark);
    cv.Fill([&](vec2 p) { return Polygon(p, right); }, pal.accentDark);
    cv.Fill([&](vec2 p) { return RoundBox(p, c + vec2(0, 4), vec2(56, 24), 8); },
            [&](vec2 p) { return Mix(pal.accentDark, pal.accent, (p.y - 8) / 48); });
    s.banner = cv.ToSprite("banner", vec4(44, 20, 44, 20));
  });
  jobs.push_back([&] {
    Canvas cv(128, 128);
    cv.Fill([&](vec2 p) { return Circle(p, cv.center(), 63); }, kWhite);
    s.circle = cv.ToSprite("circle");
  });
  // Called from two jobs, perhaps at the same moment; each call has its own canvas, and what it
  // captures is only read.
  auto checkbox = [&](bool ticked) {
    Canvas cv(96, 96);
    vec2 c = cv.center();
    cv.Fill([&](vec2 p) { return RoundBox(p, c - vec2(0, 2), vec2(40), 14); },
            ticked ? Mix(pal.success, pal.text, 0.3f) : pal.panelEdge);
    cv.Fill([&](vec2 p) { return RoundBox(p, c + vec2(0, 1), vec2(38), 13); },
            ticked ? pal.success : kWhite);
    if (!ticked)
      cv.Fill([&](vec2 p) { return RoundBox(p, c + vec2(0, 1), vec2(31), 9); },
              Mix(kWhite, pal.panelEdge, 0.25f));
    if (ticked) {
      // The two strokes share the point (42, 33), where their round caps overlap and close the
      // corner of the tick.
      auto tick = [&](vec2 p) {
        return Union(Segment(p, {26, 50}, {42, 33}, 12), Segment(p, {42, 33}, {72, 66}, 12));
      };
      cv.Fill(tick, kWhite);
    }
    return cv.ToSprite(ticked ? "checkboxTicked" : "checkboxEmpty");
  };
  jobs.push_back([&] { s.checkboxEmpty = checkbox(false); });
  jobs.push_back([&] { s.checkboxTicked = checkbox(true); });
  jobs.push_back([&] {
    Canvas cv(128, 128);
    Badge(cv, pal.gold, pal.goldDark);
    // Lifted by 3 pixels to match the centre of the face that Badge draws.
    vec2 c = cv.center() + vec2(0, 3);
    cv.Fill([&](vec2 p) { return Ring(p, c, 36, 4); }, WithAlpha(pal.goldDark, 0.8f));
    auto star = StarPoints(c, 24, 11, 5);
    cv.Fill([&](vec2 p) { return Polygon(p, star); }, Mix(pal.gold, kWhite, 0.5f));
    cv.Fill([&](vec2 p) { return RoundBox(p, c + vec2(-26, 26), vec2(9, 5), 5); },
            vec4(1, 1, 1, 0.6f));
    s.coin = cv.ToSprite("coin");
  });
  jobs.push_back([&] {
    Canvas cv(128, 128);
    vec2 c = cv.center() + vec2(0, 10);
    for (int i = 0; i < 7; ++i) {
      // Seven rays fan over the top of the bulb from 27 to 153 degrees, 21 degrees apart.
      float a = kPi * (0.15f + 0.7f * float(i) / 6.0f);
      vec2 d(std::cos(a), std::sin(a));
      cv.Fill([&](vec2 p) { return Segment(p, c + d * 44.0f, c + d * 56.0f, 7); }, pal.gold);
    }
    cv.Shadow([&](vec2 p) { return Circle(p, c - vec2(0, 3), 32); }, pal.shadow, 8.0f);
    cv.Fill([&](vec2 p) { return RoundBox(p, c - vec2(0, 38), vec2(14, 12), 5); }, Rgb(0x8c9aa3));
    cv.Fill([&](vec2 p) { return RoundBox(p, c - vec2(0, 33), vec2(16, 3), 2); }, Rgb(0xb9c4ca));
    cv.Fill([&](vec2 p) { return RoundBox(p, c - vec2(0, 42), vec2(16, 3), 2); }, Rgb(0xb9c4ca));
    // The glass comes after the metal base, so its neck covers the top of the base and the two
    // join without a gap.
    cv.Fill(
        [&](vec2 p) {
          return Union(Circle(p, c, 32), RoundBox(p, c - vec2(0, 22), vec2(16, 12), 6));
        },
        [&](vec2 p) {
          return Mix(pal.goldDark, Mix(pal.gold, kWhite, 0.3f), (p.y - c.y + 34) / 66);
        });
    cv.Fill([&](vec2 p) { return Circle(p, c + vec2(-11, 12), 8); }, vec4(1, 1, 1, 0.75f));
    s.hintBulb = cv.ToSprite("hintBulb");
  });
  jobs.push_back([&] {
    Canvas cv(128, 128);
    vec2 c = cv.center();
    std::vector<vec2> heart;
    // Samples a heart curve at 64 points, enough for the straight edges to read as smooth. At half
    // a turn y is -17, so the lower tip lands (-17 + 2) * 3.2 = -48 pixels from the centre.
    for (int i = 0; i < 64; ++i) {
      float t = 2.0f * kPi * float(i) / 64.0f;
      float x = 16.0f * std::pow(std::sin(t), 3.0f);
      float y =
          13.0f * std::cos(t) - 5.0f * std::cos(2 * t) - 2.0f * std::cos(3 * t) - std::cos(4 * t);
      heart.push_back(c + vec2(x, y + 2.0f) * 3.2f);
    }
    cv.Shadow([&](vec2 p) { return Polygon(p, heart); }, pal.shadow, 10.0f);
    cv.Fill([&](vec2 p) { return Polygon(p, heart); }, Mix(pal.danger, pal.text, 0.25f));
    // Adding 5 to the distance shrinks the shape by 5 pixels all round, which leaves the darker
    // heart below showing as a rim.
    cv.Fill(
        [&](vec2 p) { return Polygon(p, heart) + 5.0f; },
        [&](vec2 p) { return Mix(pal.danger, Mix(pal.danger, kWhite, 0.3f), (p.y - 20) / 90); });
    cv.Fill([&](vec2 p) { return RoundBox(p, c + vec2(-22, 22), vec2(10, 6), 6); },
            vec4(1, 1, 1, 0.6f));
    s.heart = cv.ToSprite("heart");
  });
  jobs.push_back([&] {
    Canvas cv(128, 128);
    Badge(cv, kWhite, pal.primaryDark);
    vec2 c = cv.center() + vec2(0, 3);
    for (int i = 0; i < 12; ++i) {
      float a = 2 * kPi * float(i) / 12.0f;
      vec2 d(std::cos(a), std::sin(a));
      // Every third dot is larger and marks 3, 6, 9 and 12 o'clock.
      cv.Fill([&](vec2 p) { return Circle(p, c + d * 34.0f, i % 3 ? 2.0f : 3.5f); }, pal.textMuted);
    }
    cv.Fill([&](vec2 p) { return Segment(p, c, c + vec2(0, 28), 7); }, pal.text);
    cv.Fill([&](vec2 p) { return Segment(p, c, c + vec2(20, -8), 7); }, pal.text);
    cv.Fill([&](vec2 p) { return Circle(p, c, 6); }, pal.accent);
    s.clock = cv.ToSprite("clock");
  });
  jobs.push_back([&] {
    Canvas cv(128, 128);
    vec2 c = cv.center();
    auto star = StarPoints(c - vec2(0, 3), 58, 26, 5);
    cv.Shadow([&](vec2 p) { return Polygon(p, star) - 2.0f; }, pal.shadow, 8.0f);
    // Subtracting from a distance grows the shape and rounds its outward corners, so the star gets
    // soft tips. The lighter star on top sits 3 pixels higher, leaving more of the dark one
    // visible below.
    cv.Fill([&](vec2 p) { return Polygon(p, star) - 4.0f; }, pal.goldDark);
    auto inner = StarPoints(c, 50, 23, 5);
    cv.Fill([&](vec2 p) { return Polygon(p, inner) - 2.0f; },
            [&](vec2 p) { return Mix(pal.gold, Mix(pal.gold, kWhite, 0.45f), (p.y - 20) / 100); });
    s.star = cv.ToSprite("star");
  });
  jobs.push_back([&] {
    Canvas cv(128, 128);
    std::vector<vec2> head = {{70, 20}, {118, 64}, {70, 108}};
    cv.Fill(
        [&](vec2 p) {
          return Union(RoundBox(p, {48, 64}, {38, 14}, 6), Polygon(p, head) - 4.0f);
        },
        kWhite);
    s.arrow = cv.ToSprite("arrow");
  });
  jobs.push_back([&] {
    Canvas cv(128, 128);
    cv.Fill(
        [&](vec2 p) {
          return Union(Segment(p, {28, 80}, {64, 44}, 18), Segment(p, {64, 44}, {100, 80}, 18));
        },
        kWhite);
    s.chevron = cv.ToSprite("chevron");
  });
  auto lock = [&](bool open) {
    Canvas cv(128, 128);
    vec2 c = cv.center();
    // Opening moves the shackle 18 pixels right and 10 up, which keeps its left leg inside the
    // body and brings the right one clear of it.
    vec2 shackle = c + vec2(open ? 18.0f : 0.0f, 14.0f + (open ? 10.0f : 0.0f));
    auto arc = [&](vec2 p) {
      // Below the shackle's centre the ring is given a huge distance, so the min ignores it and
      // the two straight legs take over.
      float top = p.y >= shackle.y ? Ring(p, shackle, 24, 11) : 1e9f;
      float left = Segment(p, shackle + vec2(-24, 0), shackle + vec2(-24, -30), 11);
      // When open, the right leg is 8 pixels long: its round end stops at c.y + 10.5, just above
      // the body's top at c.y + 10. When closed, its end is hidden behind the body, which is
      // painted later.
      float right =
          Segment(p, shackle + vec2(24, 0), shackle + vec2(24, open ? -8.0f : -30.0f), 11);
      return std::min({top, left, right});
    };
    cv.Fill(arc, Rgb(0x9aa7b0));
    cv.Shadow([&](vec2 p) { return RoundBox(p, c - vec2(0, 22), vec2(38, 30), 10); }, pal.shadow,
              8.0f);
    cv.Fill([&](vec2 p) { return RoundBox(p, c - vec2(0, 20), vec2(38, 30), 10); },
            [&](vec2 p) { return Mix(pal.goldDark, pal.gold, (p.y - 14) / 60); });
    cv.Fill(
        [&](vec2 p) {
          return Union(Circle(p, c - vec2(0, 14), 7), RoundBox(p, c - vec2(0, 26), vec2(3, 9), 2));
        },
        pal.text);
    return cv.ToSprite(open ? "lockOpen" : "lock");
  };
  jobs.push_back([&] { s.lock = lock(false); });
  jobs.push_back([&] { s.lockOpen = lock(true); });
  jobs.push_back([&] {
    Canvas cv(128, 128);
    vec2 c = cv.center();
    auto gear = [&](vec2 p) {
      float d = Circle(p, c, 36);
      for (int i = 0; i < 8; ++i) {
        float a = 2 * kPi * float(i) / 8.0f;
        vec2 q = p - c;
        // Turns the sample point back by the tooth's angle, so one box on the positive x axis
        // serves for eight teeth. Each starts 32 pixels out, 4 inside the disc, so no gap shows at
        // its root.
        vec2 r(q.x * std::cos(-a) - q.y * std::sin(-a), q.x * std::sin(-a) + q.y * std::cos(-a));
        d = Union(d, RoundBox(r, {44, 0}, {12, 10}, 4));
      }
      // The hole is cut after the teeth are joined on, so it goes through the finished shape.
      return Subtract(d, Circle(p, c, 15));
    };
    cv.Fill(gear, kWhite);
    s.gear = cv.ToSprite("gear");
  });
  jobs.push_back([&] {
    Canvas cv(128, 128);
    vec2 c = cv.center();
    cv.Fill(
        [&](vec2 p) {
          return Union(Segment(p, c + vec2(-34, -34), c + vec2(34, 34), 20),
                       Segment(p, c + vec2(-34, 34), c + vec2(34, -34), 20));
        },
        kWhite);
    s.cross = cv.ToSprite("cross");
  });
  jobs.push_back([&] {
    Canvas cv(128, 128);
    vec2 c = cv.center();
    cv.Fill(
        [&](vec2 p) {
          return Union(RoundBox(p, c, {42, 11}, 11), RoundBox(p, c, {11, 42}, 11));
        },
        kWhite);
    s.plus = cv.ToSprite("plus");
  });
  auto speaker = [&](bool on) {
    Canvas cv(128, 128);
    std::vector<vec2> cone = {{18, 48}, {40, 48}, {66, 24}, {66, 104}, {40, 80}, {18, 80}};
    cv.Fill([&](vec2 p) { return Polygon(p, cone) - 3.0f; }, kWhite);
    if (on) {
      for (int i = 0; i < 2; ++i) {
        float r = 22.0f + 16.0f * float(i);
        cv.Fill(
            [&](vec2 p) {
              float d = Ring(p, {62, 64}, r, 8);
              // The max intersects the ring with the half plane x >= 70, leaving an arc on the
              // side the cone opens to.
              return std::max(d, 66.0f + 4.0f - p.x);  // only the right-hand side of each ring
            },
            kWhite);
      }
    } else {
      cv.Fill(
          [&](vec2 p) {
            return Union(Segment(p, {80, 48}, {110, 80}, 10), Segment(p, {80, 80}, {110, 48}, 10));
          },
          kWhite);
    }
    return cv.ToSprite(on ? "soundOn" : "soundOff");
  };
  jobs.push_back([&] { s.soundOn = speaker(true); });
  jobs.push_back([&] { s.soundOff = speaker(false); });
  jobs.push_back([&] {
    Canvas cv(128, 128);
    vec2 c = cv.center();
    cv.Fill(
        [&](vec2 p) {
          return Subtract(RoundBox(p, c, {22, 38}, 8), RoundBox(p, c + vec2(0, 2), {14, 26}, 3));
        },
        kWhite);
    for (int s2 = -1; s2 <= 1; s2 += 2)
      for (int i = 0; i < 2; ++i) {
        // s2 is the side, -1 for left and 1 for right. The zigzags start 34 and 46 pixels from the
        // centre, and multiplying their 6-pixel swing by s2 mirrors them.
        float x = c.x + float(s2) * (34.0f + 12.0f * float(i));
        cv.Fill(
            [&](vec2 p) {
              return Union(Segment(p, {x, 44}, {x + 6.0f * float(s2), 56}, 6),
                           Union(Segment(p, {x + 6.0f * float(s2), 56}, {x, 68}, 6),
                                 Segment(p, {x, 68}, {x + 6.0f * float(s2), 80}, 6)));
            },
            kWhite);
      }
    s.vibration = cv.ToSprite("vibration");
  });
  jobs.push_back([&] {
    // A pair of quavers joined by a beam.
    Canvas cv(128, 128);
    auto note = [&](vec2 p) {
      float heads = Union(RoundBox(p, {40, 36}, {15, 11}, 10), RoundBox(p, {92, 46}, {15, 11}, 10));
      float stems = Union(Segment(p, {52, 38}, {52, 100}, 8), Segment(p, {104, 48}, {104, 110}, 8));
      // The beam's ends line up with the outer edges of the stems, 52 - 4 = 48 and 104 + 4 = 108,
      // and it climbs 10 pixels as the right-hand note does.
      float beam = Polygon(p, {{48, 92}, {108, 102}, {108, 116}, {48, 106}});
      return Union(heads, Union(stems, beam));
    };
    cv.Fill(note, kWhite);
    s.music = cv.ToSprite("music");
  });
  jobs.push_back([&] {
    // A bell: the sound of things happening, apart from the music.
    Canvas cv(128, 128);
    auto bell = [&](vec2 p) {
      // The box is as wide as the circle, 26 pixels to each side, so the dome runs straight down
      // into the rim.
      float dome = Union(Circle(p, {64, 80}, 26), RoundBox(p, {64, 62}, {26, 20}, 4));
      float rim = RoundBox(p, {64, 40}, {40, 7}, 6);
      float knob = Circle(p, {64, 110}, 7);
      return Union(Union(dome, rim), knob);
    };
    cv.Fill(bell, kWhite);
    cv.Fill([&](vec2 p) { return Circle(p, {64, 24}, 10); }, kWhite);
    s.bell = cv.ToSprite("bell");
  });
  jobs.push_back([&] {
    // A ball leaving speed lines behind it: movement on the screen.
    Canvas cv(128, 128);
    cv.Fill([&](vec2 p) { return Circle(p, {88, 64}, 24); }, kWhite);
    for (int i = 0; i < 3; ++i) {
      float y = 44.0f + 20.0f * float(i);
      // The middle line starts further left than the other two, and all three stop short of the
      // ball.
      float x0 = i == 1 ? 14.0f : 26.0f;
      cv.Fill([&](vec2 p) { return Segment(p, {x0, y}, {56, y}, 8); }, kWhite);
    }
    s.motion = cv.ToSprite("motion");
  });
  jobs.push_back([&] {
    Canvas cv(128, 128);
    vec2 c = cv.center();
    // The shadow brush serves as a light here: white fades smoothly to nothing 8 + 42 = 50 pixels
    // from the centre, inside the 64 available.
    cv.Shadow([&](vec2 p) { return Circle(p, c, 8); }, vec4(1, 1, 1, 1), 56.0f);
    s.glow = cv.ToSprite("glow");
  });
  jobs.push_back([&] {
    // A pointing hand: the index finger up, the other fingers curled over the palm, with an
    // outline so it reads on any background. The fingertip is the sprite's top centre area.
    Canvas cv(128, 128);
    auto hand = [&](vec2 p) {
      float palm = RoundBox(p, {64, 42}, {26, 26}, 14);
      float index = RoundBox(p, {54, 82}, {9, 34}, 9);
      float thumb = RoundBox(p, {30, 52}, {8, 18}, 8);
      float knuckles =
          Union(Circle(p, {72, 66}, 10), Union(Circle(p, {86, 60}, 9), Circle(p, {90, 46}, 8)));
      return Union(Union(palm, index), Union(thumb, knuckles));
    };
    // Adding (-3, 4) to the sample point moves the shape the opposite way, so the shadow falls 3
    // pixels right and 4 down.
    cv.Shadow([&](vec2 p) { return hand(p + vec2(-3, 4)); }, pal.shadow, 8.0f);
    // The hand grown by 4 pixels in the text colour, with the hand itself painted over it next,
    // leaves the outline.
    cv.Fill([&](vec2 p) { return hand(p) - 4.0f; }, pal.text);
    cv.Fill(hand, [&](vec2 p) { return Mix(Rgb(0xf6c9a0), Rgb(0xffe3c8), p.y / 128.0f); });
    cv.Fill([&](vec2 p) { return RoundBox(p, {54, 108}, {5, 5}, 4); }, vec4(1, 1, 1, 0.7f));
    s.hand = cv.ToSprite("hand");
  });
  // Blocks until the last sprite is set. It must stay ahead of the return, because the jobs write
  // into s.
  RunInParallel(jobs, threads);
  return s;
}

// The order is separate from that of the jobs. A field missing here cannot be found by name.
std::vector<std::shared_ptr<Sprite>> UiSprites::All() const {
  return {roundedRect, roundedFrame, pill,      button, softShadow,    panel,
          rowPanel,    slot,         banner,    circle, checkboxEmpty, checkboxTicked,
          coin,        hintBulb,     heart,     clock,  star,          arrow,
          chevron,     lock,         lockOpen,  gear,   cross,         plus,
          soundOn,     soundOff,     vibration, glow,   hand,          music,
          motion,      bell};
}

// Each call builds the whole list and compares names one by one, so keep the result if it is
// needed often. An unknown name gives null.
std::shared_ptr<Sprite> UiSprites::Find(const std::string& name) const {
  for (auto& s : All())
    if (s && s->name == name) return s;
  return nullptr;
}

const UiSprites& UiArt() {
  // A function's static is made once, and a thread that asks while another makes it waits for
  // it: start-up draws the sprites on a worker, and the scene's first use waits there.
  static const UiSprites art = DrawUiSprites();
  return art;
}

// The weight goes into the file name unchanged, so its spelling and capitals must match the font
// file. Whether the file exists is not checked here.
std::string UiFontPath(const std::string& weight) {
#ifdef KEYHOLE_FONT_DIR
  // The build may supply the folder; a slash is added after it, so the macro needs none at its
  // end.
  return std::string(KEYHOLE_FONT_DIR) + "/Quicksand-" + weight + ".ttf";
#else
  return "/usr/share/fonts/truetype/quicksand/Quicksand-" + weight + ".ttf";
#endif
}

}  // namespace kh
