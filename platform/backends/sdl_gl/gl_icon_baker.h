// Clue icons rendered off screen with the scene's own lighting (see platform/render/icon_baker.h).
#pragma once

#include <cstdint>

#include "platform/render/icon_baker.h"

namespace kh {

class GlRenderer;
class Texture2D;

class GlIconBaker : public IconBaker {
 public:
  explicit GlIconBaker(GlRenderer& renderer) : renderer_(renderer) {}
  ~GlIconBaker() override;
  using IconBaker::Bake;
  std::shared_ptr<Sprite> Bake(GameObject& model, int sizePixels, const IconView& view) override;
  // Icons are drawn at twice their size and filtered down: `big` holds bigSize x bigSize RGBA
  // pixels, twice the icon's width.
  static constexpr int kSupersample = 2;
  static void Downsample(const std::uint8_t* big, int bigSize, Texture2D& icon);

 private:
  GlRenderer& renderer_;
  unsigned fbo_ = 0, color_ = 0, depth_ = 0;
  int allocated_ = 0;
};

}  // namespace kh
