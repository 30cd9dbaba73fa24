// Images in memory: RGBA8 textures (made procedurally, rasterised from vector shapes, or drawn by
// the renderer into a render texture), coverage-only textures (white with one byte of alpha per
// pixel: glyph atlases), and sprites that cut a rectangle out of one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace kh {

class Texture2D {
 public:
  enum class Format {
    Rgba8,   // four bytes a pixel
    Alpha8,  // one byte a pixel: the alpha of a white pixel
  };
  Texture2D(int width, int height, Format format = Format::Rgba8);
  Texture2D(const Texture2D& other);
  Texture2D& operator=(const Texture2D&) = delete;
  ~Texture2D();
  std::string name;
  int width() const { return width_; }
  int height() const { return height_; }
  Format format() const { return format_; }
  int bytesPerPixel() const { return format_ == Format::Alpha8 ? 1 : 4; }
  // Row 0 is the bottom row, as GL expects; bytesPerPixel() bytes a pixel.
  std::vector<std::uint8_t>& pixels() { return pixels_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  // RGBA of a pixel; an Alpha8 texture reads white with its alpha and keeps only the alpha.
  glm::u8vec4 GetPixel(int x, int y) const;
  void SetPixel(int x, int y, glm::u8vec4 rgba);
  // Marks the pixels changed so the renderer uploads them again.
  void Apply() { version_ = NewVersion(); }
  // Changes with every Apply; no two textures, even one made where another was, share a version,
  // so what was learnt about a texture's pixels can be remembered by its address and version.
  std::uint64_t version() const { return version_; }
  bool filterLinear = true;
  bool mipmaps = false;
  // Renderer-owned GPU handle (0 until uploaded).
  mutable std::uint32_t gpuId = 0;
  mutable std::uint64_t gpuVersion = 0;
  // Which renderer (GL context) gpuId belongs to; others treat it as absent.
  mutable std::uint64_t gpuOwner = 0;
  // Set by the renderer: frees the GPU copy of a texture that goes away.
  static inline void (*releaseGpu)(const Texture2D&) = nullptr;

 private:
  int width_, height_;
  Format format_;
  std::vector<std::uint8_t> pixels_;
  static std::uint64_t NewVersion();
  std::uint64_t version_ = NewVersion();
};

// A texture the renderer draws into (clue icons). Its pixels are read back on request.
class RenderTexture {
 public:
  RenderTexture(int width, int height) : width_(width), height_(height) {}
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;
  ~RenderTexture();
  static inline void (*releaseGpu)(const RenderTexture&) = nullptr;
  int width() const { return width_; }
  int height() const { return height_; }
  // Filled by the renderer after the camera that targets it has drawn; empty headless.
  std::shared_ptr<Texture2D> readback;
  mutable std::uint32_t gpuFramebuffer = 0, gpuTexture = 0, gpuDepth = 0;
  mutable std::uint64_t gpuOwner = 0;

 private:
  int width_, height_;
};

class Sprite {
 public:
  std::string name;
  std::shared_ptr<Texture2D> texture;
  glm::vec4 rect{0.0f};       // x, y, width, height in texture pixels
  glm::vec4 border{0.0f};     // left, bottom, right, top in pixels, for nine-slice drawing
  glm::vec2 pivot{0.5f};      // normalised within rect
  float pixelsPerUnit = 100.0f;

  // A sprite covering the whole texture.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, std::string name = "",
                                        glm::vec4 border = glm::vec4(0.0f));
  glm::vec2 size() const { return {rect.z, rect.w}; }
};

}  // namespace kh
