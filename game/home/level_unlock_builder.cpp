/*
 * Builds a level's unlock sequence as scene objects and connects them to a LevelUnlockSystem,
 * which later plays them. AddLevelUnlockSystem creates the overlays, caption, lock, confetti and
 * camera marker under one object, then gives the Level that object and a routine to run. The
 * pictures it draws itself, the overlay and the captions, are kept in static storage and shared
 * between levels, so a change to one of those sprites shows wherever it is used. The child order
 * and the initial enabled states set here are relied on by LevelUnlockSystem::UnlockRoutine.
 */
#include "game/home/level_unlock_builder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "content/level_template.h"
#include "content/ui_style.h"
#include "game/clues/level.h"
#include "game/core/save_system.h"
#include "game/home/level_unlock_system.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/fx/particle_presets.h"
#include "platform/fx/particle_system.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"
#include "platform/ui/font.h"

namespace kh {
namespace {

// Sprites lie in their object's x-y plane; turned like the camera, they face it from the floor.
constexpr glm::vec3 kFaceUp{90.0f, 0.0f, 0.0f};
constexpr glm::vec4 kOverlayColor{0.10f, 0.09f, 0.16f, 0.88f};

// Dusk over a locked room: nearly opaque at its middle, a little lighter towards its rim, so
// the room reads as "there, but closed".
std::shared_ptr<Sprite> OverlaySprite() {
  static std::shared_ptr<Sprite> sprite = [] {
    constexpr int n = 32;
    auto tex = std::make_shared<Texture2D>(n, n);
    tex->name = "unlock_overlay";
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        // dx and dy run from about 0 at the middle to about 1 at the edge, and the larger one
        // counts, which makes the rim square. Only the outer three pixels fade: column 0 has dx
        // 0.969, rim 0.84 and alpha 221, while column 3 has dx 0.781, rim 0 and alpha 255. The
        // pixels are white so that the renderer's colour sets the tint.
        float dx = std::abs((x + 0.5f) / n - 0.5f) * 2.0f, dy = std::abs((y + 0.5f) / n - 0.5f) * 2.0f;
        float rim = std::clamp((std::max(dx, dy) - 0.8f) * 5.0f, 0.0f, 1.0f);
        tex->SetPixel(x, y, {255, 255, 255, std::uint8_t(255 - rim * 40)});
      }
    tex->Apply();
    auto s = Sprite::Create(tex, "unlock_overlay");
    s->pixelsPerUnit = float(n);  // one world unit; the object's scale gives the size
    return s;
  }();
  return sprite;
}

GameObject* MakeSprite(Scene& s, const std::string& name, Transform* parent, glm::vec3 position,
                       std::shared_ptr<Sprite> sprite, glm::vec2 worldSize, int order) {
  GameObject* obj = s.CreateObject(name, parent);
  obj->transform().localPosition = position;
  obj->transform().SetLocalEulerAngles(kFaceUp);
  if (sprite) {
    // The scale is the wanted size over the sprite's own size in world units: a sprite 2 units
    // wide asked to be 1.7 wide gets 0.85. The lower bound avoids a division by zero for an empty
    // sprite. Without a sprite the scale is left alone, but the renderer is still added.
    glm::vec2 native = sprite->size() / sprite->pixelsPerUnit;
    obj->transform().localScale = {worldSize.x / std::max(native.x, 1e-4f),
                                   worldSize.y / std::max(native.y, 1e-4f), 1.0f};
  }
  auto* r = obj->AddComponent<SpriteRenderer>();
  r->sprite = std::move(sprite);
  r->sortingOrder = order;
  r->castShadows = false;
  return obj;
}

// Stands in for the sequence when its component is gone, so that the level's unlockRoutine still
// returns a routine that can be run.
Routine Nothing() { co_return; }

std::shared_ptr<Sprite> DrawTextSprite(const std::string& text, float pixelHeight, glm::vec4 color,
                                       float worldHeight);

}  // namespace

std::shared_ptr<Sprite> TextSprite(const std::string& text, float pixelHeight, glm::vec4 color,
                                   float worldHeight) {
  // Captions repeat from level to level: each is drawn once for the run.
  static std::map<std::tuple<std::string, float, float, float, float, float, float>,
                  std::shared_ptr<Sprite>>
      drawn;
  // worldHeight is part of the key because it is baked into the sprite's pixelsPerUnit: the same
  // words at another height need a sprite of their own.
  const auto key = std::make_tuple(text, pixelHeight, color.r, color.g, color.b, color.a, worldHeight);
  if (auto it = drawn.find(key); it != drawn.end()) return it->second;
  std::shared_ptr<Sprite> sprite = DrawTextSprite(text, pixelHeight, color, worldHeight);
  // A null result is stored too, so a caption that could not be drawn is not tried again.
  drawn[key] = sprite;
  return sprite;
}

namespace {

std::shared_ptr<Sprite> DrawTextSprite(const std::string& text, float pixelHeight, glm::vec4 color,
                                       float worldHeight) {
  std::shared_ptr<Font> font = Font::Default(true);
  if (!font || text.empty()) return nullptr;
  TextStyle style;
  style.fontSize = pixelHeight;
  style.bold = true;
  style.wrap = false;
  style.alignment = 4;
  TextLayout layout = font->Layout(text, {0.0f, 0.0f}, style);
  if (!layout.atlas || layout.quads.empty()) return nullptr;
  // The margin leaves room for the outline: at a pixelHeight of 80 it is 20 pixels a side, and the
  // outline reaches 6.
  const int pad = int(pixelHeight * 0.25f);
  const int w = int(std::ceil(layout.size.x)) + pad * 2, h = int(std::ceil(layout.size.y)) + pad * 2;
  // Coverage of the glyphs, then an outline grown from it.
  std::vector<std::uint8_t> cover(size_t(w) * size_t(h), 0);
  const Texture2D& atlas = *layout.atlas;
  glm::vec2 lo(1e9f), hi(-1e9f);
  for (const GlyphQuad& q : layout.quads) {
    lo = glm::min(lo, q.min);
    hi = glm::max(hi, q.max);
  }
  // Moves the glyphs' bounding box to the margin and centres it in the space the layout reserved.
  // With a layout 100 wide, glyphs spanning 90 from x = 3 and a pad of 20, the offset is 20 - 3 +
  // 5 = 22, so the glyphs start at 25.
  const glm::vec2 offset = glm::vec2(float(pad)) - lo + (glm::vec2(w - 2 * pad, h - 2 * pad) - (hi - lo)) * 0.5f;
  for (const GlyphQuad& q : layout.quads) {
    const int x0 = int(std::floor(q.min.x + offset.x)), x1 = int(std::ceil(q.max.x + offset.x));
    const int y0 = int(std::floor(q.min.y + offset.y)), y1 = int(std::ceil(q.max.y + offset.y));
    for (int y = std::max(y0, 0); y < std::min(y1, h); ++y)
      for (int x = std::max(x0, 0); x < std::min(x1, w); ++x) {
        // Each target pixel's centre is mapped back into the quad and from there to the nearest
        // atlas pixel. The quad's edges were rounded outwards, so u and v can fall slightly
        // outside 0 to 1; the clamps below keep the lookup inside the atlas.
        float u = (x + 0.5f - offset.x - q.min.x) / std::max(q.max.x - q.min.x, 1e-4f);
        float v = (y + 0.5f - offset.y - q.min.y) / std::max(q.max.y - q.min.y, 1e-4f);
        int ax = std::clamp(int((q.uvMin.x + (q.uvMax.x - q.uvMin.x) * u) * atlas.width()), 0, atlas.width() - 1);
        int ay = std::clamp(int((q.uvMin.y + (q.uvMax.y - q.uvMin.y) * v) * atlas.height()), 0, atlas.height() - 1);
        std::uint8_t& c = cover[size_t(y) * size_t(w) + size_t(x)];
        // Neighbouring quads can overlap, and taking the maximum keeps one glyph's empty border
        // from erasing another's edge.
        c = std::max(c, atlas.GetPixel(ax, ay).a);
      }
  }
  // The outline: the coverage grown by r pixels, a row pass then a column pass (a square
  // reach, cheap at any size).
  const int r = std::max(2, int(pixelHeight * 0.08f));
  // Two passes give the same square as one full search with far fewer reads: for r = 6, 13 + 13 =
  // 26 per pixel instead of 169. The column pass must read rows, not cover, or the growth would be
  // a cross rather than a square.
  std::vector<std::uint8_t> rows(cover.size(), 0), edge(cover.size(), 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t m = 0;
      for (int i = std::max(x - r, 0); i <= std::min(x + r, w - 1); ++i)
        m = std::max(m, cover[size_t(y) * size_t(w) + size_t(i)]);
      rows[size_t(y) * size_t(w) + size_t(x)] = m;
    }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t m = 0;
      for (int j = std::max(y - r, 0); j <= std::min(y + r, h - 1); ++j)
        m = std::max(m, rows[size_t(j) * size_t(w) + size_t(x)]);
      edge[size_t(y) * size_t(w) + size_t(x)] = m;
    }
  auto tex = std::make_shared<Texture2D>(w, h);
  tex->name = "caption " + text;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const size_t k = size_t(y) * size_t(w) + size_t(x);
      const float c = cover[k] / 255.0f;
      // Coverage blends from the dark outline colour to the text colour. An outline pixel with no
      // glyph coverage but a full edge is dark with alpha 0.85, and a fully covered one has the
      // text colour and alpha 1, both times color.a. Only alpha is clamped, so the colour's
      // components must lie in 0 to 1.
      glm::vec3 rgb = glm::mix(glm::vec3(0.12f, 0.08f, 0.16f), glm::vec3(color), c);
      float a = std::max(c, edge[k] / 255.0f * 0.85f) * color.a;
      tex->SetPixel(x, y, {std::uint8_t(rgb.r * 255), std::uint8_t(rgb.g * 255),
                           std::uint8_t(rgb.b * 255), std::uint8_t(std::clamp(a, 0.0f, 1.0f) * 255)});
    }
  tex->Apply();
  auto sprite = Sprite::Create(tex, tex->name);
  // h includes the margins, so worldHeight is the height of the whole picture and the letters come
  // out smaller. A picture 140 pixels high at 0.9 units gets about 155.6 pixels per unit.
  sprite->pixelsPerUnit = float(h) / std::max(worldHeight, 1e-3f);
  return sprite;
}

}  // namespace

void AddLevelUnlockSystem(GameObject& root, const UnlockSequenceSpec& sequence, Level& level,
                          std::shared_ptr<AudioClip> sound) {
  Scene& s = root.scene();
  GameObject* obj = s.CreateObject("LevelUnlock", &root.transform());
  auto* unlock = obj->AddComponent<LevelUnlockSystem>();
  Transform* t = &obj->transform();

  int i = 0;
  for (const UnlockSequenceSpec::Overlay& o : sequence.lockOverlays) {
    // The sorting orders stack the parts: overlays at 0, the caption at 2 and the lock at 3.
    GameObject* overlay = MakeSprite(s, "LockOverlay" + std::to_string(i++), t, o.position,
                                     OverlaySprite(), o.size, 0);
    auto* r = overlay->GetComponent<SpriteRenderer>();
    r->color = kOverlayColor;
    unlock->lockOverlays.push_back(r);
  }

  // Without a caption sprite unlockText stays empty, and UnlockRoutine skips the caption step.
  if (auto caption = TextSprite(sequence.unlockText, 80.0f, Palette().gold, 0.9f)) {
    glm::vec2 size = caption->size() / caption->pixelsPerUnit;
    GameObject* text = MakeSprite(s, "UnlockText", t, sequence.unlockTextPosition, caption, size, 2);
    unlock->unlockText = text->GetComponent<SpriteRenderer>();
  }

  GameObject* lock = MakeSprite(s, "LockIcon", t, sequence.lockIconPosition, UiArt().lock, {1.7f, 1.7f}, 3);
  unlock->lockIcon = lock->GetComponent<SpriteRenderer>();
  // UnlockRoutine finds the open face as the lock's first child, so nothing may be added under the
  // lock before it. As a child it also takes on the lock's scale and rotation.
  GameObject* open = s.CreateObject("Open", &lock->transform());
  auto* openRenderer = open->AddComponent<SpriteRenderer>();
  openRenderer->sprite = UiArt().lockOpen;
  openRenderer->sortingOrder = 3;
  openRenderer->castShadows = false;
  openRenderer->SetEnabled(false);

  GameObject* confetti = s.CreateObject("UnlockConfetti", t);
  confetti->transform().localPosition = sequence.confettiPosition;
  auto* burst = confetti->AddComponent<ParticleSystem>();
  ConfettiBurst(*burst, 1.4f);
  // Burst and sound start when their object awakes, so it is left inactive below until
  // UnlockRoutine shows it.
  burst->playOnAwake = true;
  auto* audio = confetti->AddComponent<AudioSource>();
  audio->clip = std::move(sound);
  audio->playOnAwake = true;
  confetti->SetActive(false);
  unlock->unlockConfetti = confetti;

  // Only the marker's position is used, as the end of the camera's flight. Without a marker the
  // camera stays where it is.
  if (sequence.cameraPos) {
    GameObject* marker = s.CreateObject("UnlockCameraPos", t);
    marker->transform().localPosition = *sequence.cameraPos;
    unlock->cameraPos = &marker->transform();
  }

  level._levelUnlockSystem = unlock;
  level.unlockSequenceObject = obj;
  Handle<LevelUnlockSystem> h(unlock);
  // The level may call this after the component is destroyed, hence the handle. The lambda only
  // passes on a routine and is no coroutine itself, so the running sequence does not depend on the
  // lambda's captures.
  level.unlockRoutine = [h]() -> Routine {
    if (!h) return Nothing();
    return h->UnlockRoutine();
  };
  // A sequence already shown never covers the room, not even for the moment before play starts.
  const int number = SaveSystem::instance ? SaveSystem::instance->currentLevel : 1;
  // Only the object is hidden; the level keeps its routine, which in this case gives the camera
  // controls back and may offer the hint tutorial.
  if (SaveSystem::instance && SaveSystem::instance->HasLevelUnlockShown(number))
    obj->SetActive(false);
}

}  // namespace kh
