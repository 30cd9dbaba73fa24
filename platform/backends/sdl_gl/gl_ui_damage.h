// What the UI showed in the last finished picture, graphic by graphic in drawing order, so that a
// frame whose 3D layer is kept redraws only the pixels of the graphics that changed: the picture
// is the layer with every graphic over it, so outside the old and new boxes of the graphics that
// changed, came, went or moved in the drawing order, nothing can come out different.
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/vec4.hpp>

namespace kh {

// Answers worked out texel by texel about a region of a texture (whether it is opaque, whether it
// is one colour), kept while the texture's pixels stay as they are. A texture's version is new
// whenever its pixels change and never repeats, even for a texture made where an old one was.
template <class Answer>
class TexelRegionMemo {
 public:
  const Answer* Find(const void* texture, std::uint64_t version, glm::ivec4 texels) const {
    auto it = answers_.find(Key{texture, version, texels});
    return it == answers_.end() ? nullptr : &it->second;
  }
  void Remember(const void* texture, std::uint64_t version, glm::ivec4 texels, Answer answer) {
    // Answers about pixels since changed are never asked again: start afresh now and then.
    if (answers_.size() >= kMostKept) answers_.clear();
    answers_[Key{texture, version, texels}] = answer;
  }

 private:
  static constexpr size_t kMostKept = 4096;
  struct Key {
    const void* texture;
    std::uint64_t version;
    glm::ivec4 texels;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      std::uint64_t h = std::uint64_t(reinterpret_cast<std::uintptr_t>(k.texture)) * 0x9E3779B97F4A7C15ull;
      h ^= k.version + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
      for (int i = 0; i < 4; ++i) h ^= std::uint64_t(std::uint32_t(k.texels[i])) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
      return size_t(h);
    }
  };
  std::unordered_map<Key, Answer, KeyHash> answers_;
};

struct UiDamage {
  struct Entry {
    const void* id = nullptr;  // the component drawn
    std::uint64_t hash = 0;    // everything its pixels depend on
    glm::ivec4 box{0};         // pixels it may touch: x0, y0, x1, y1 (ends excluded), y up
    std::vector<glm::ivec4> pieces;  // the same in pieces (particles spread out); empty: the box
  };
  std::vector<Entry> shown;  // in the picture frameFbo holds
  std::vector<Entry> next;   // the frame being drawn
  long collectedFrame = -1;  // the frame `next` was gathered in
  // For a full-screen dim: the pixel box a later opaque graphic covers whole, which the dim need
  // not darken (whatever is drawn there before that graphic ends up under it).
  std::vector<std::pair<const void*, glm::ivec4>> covered;
  // Images mostly under a later opaque graphic (a panel's shadow under the panel): the box of
  // theirs that graphic paints whole, which they are not drawn in.
  std::unordered_map<const void*, glm::ivec4> hidden;
  glm::ivec4 cover{0};    // the largest such box of any graphic: the layer need not be copied there
  glm::ivec4 stencil{0};  // where masks and what they clip may draw: the stencil is cleared there
  TexelRegionMemo<bool> opacity;  // whether a region of a texture is opaque texel by texel
  // While only a box of the picture is drawn again: each graphic's box, to leave out those that
  // fall outside it.
  bool patching = false;
  glm::ivec4 patch{0};
  std::unordered_map<const void*, glm::ivec4> boxes;
  // Stencil values of this frame's masks: each outermost mask writes a value of its own (and those
  // inside it count up from there), so nothing need be undone when it closes.
  int stencilBase = 1, stencilNext = 1;
  bool Outside(const void* graphic) const {
    if (!patching) return false;
    auto it = boxes.find(graphic);
    if (it == boxes.end()) return false;
    const glm::ivec4& b = it->second;
    return b.z <= patch.x || b.x >= patch.z || b.w <= patch.y || b.y >= patch.w || b.z <= b.x || b.w <= b.y;
  }  // art regions found opaque or not, kept while their art is
  bool shownValid = false;
  GLuint frameFbo = 0;
  int width = 0, height = 0;
};

// The smallest box holding both; an empty box (x1 <= x0 or y1 <= y0) adds nothing.
inline glm::ivec4 UnionBox(const glm::ivec4& a, const glm::ivec4& b) {
  bool ae = a.z <= a.x || a.w <= a.y, be = b.z <= b.x || b.w <= b.y;
  if (ae) return be ? glm::ivec4(0) : b;
  if (be) return a;
  return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z > b.z ? a.z : b.z, a.w > b.w ? a.w : b.w};
}

// The part of a that lies in b; it may come out empty (x1 <= x0 or y1 <= y0).
inline glm::ivec4 IntersectBox(const glm::ivec4& a, const glm::ivec4& b) {
  return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z < b.z ? a.z : b.z, a.w < b.w ? a.w : b.w};
}

}  // namespace kh
