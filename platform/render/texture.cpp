/*
 * Stores texture pixels row by row and wraps whole textures as sprites. Pixel writes leave the
 * version alone, so a batch of SetPixel calls needs one Apply afterwards to be noticed.
 */
#include "platform/render/texture.h"

#include <algorithm>
#include <atomic>

namespace kh {

// Sizes below 1 become 1, so there is at least one pixel, and it starts transparent. The format
// must be set before the pixels, as bytesPerPixel reads it.
Texture2D::Texture2D(int width, int height, Format format)
    : width_(std::max(1, width)), height_(std::max(1, height)), format_(format),
      pixels_(size_t(width_) * size_t(height_) * size_t(bytesPerPixel()), 0) {}

// The copy takes a fresh version and no GPU handle, so its destructor cannot free the original's.
Texture2D::Texture2D(const Texture2D& o)
    : name(o.name), filterLinear(o.filterLinear), mipmaps(o.mipmaps), width_(o.width_),
      height_(o.height_), format_(o.format_), pixels_(o.pixels_) {}

Texture2D::~Texture2D() {
  if (gpuId && releaseGpu) releaseGpu(*this);
}

std::uint64_t Texture2D::NewVersion() {
  // Textures are made on worker threads too (the UI's sprites at start-up).
  static std::atomic<std::uint64_t> last{0};
  // Counting starts at 1, so no texture's version equals the initial gpuVersion of 0.
  return ++last;
}

RenderTexture::~RenderTexture() {
  if (gpuFramebuffer && releaseGpu) releaseGpu(*this);
}

// Coordinates outside are clamped to the nearest edge pixel, whereas SetPixel ignores them.
glm::u8vec4 Texture2D::GetPixel(int x, int y) const {
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  size_t at = size_t(y) * size_t(width_) + size_t(x);
  if (format_ == Format::Alpha8) return {255, 255, 255, pixels_[at]};
  const std::uint8_t* p = &pixels_[at * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Texture2D::SetPixel(int x, int y, glm::u8vec4 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  size_t at = size_t(y) * size_t(width_) + size_t(x);
  if (format_ == Format::Alpha8) {
    pixels_[at] = c.a;
    return;
  }
  std::uint8_t* p = &pixels_[at * 4];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, std::string name,
                                       glm::vec4 border) {
  auto s = std::make_shared<Sprite>();
  s->name = std::move(name);
  // The size is read before the texture pointer is moved away; the texture must not be null.
  s->rect = {0.0f, 0.0f, float(texture->width()), float(texture->height())};
  s->texture = std::move(texture);
  s->border = border;
  return s;
}

}  // namespace kh
