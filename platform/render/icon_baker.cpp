/*
 * Supplies the fallback baker, whose Bake returns null, while no other is set.
 */
#include "platform/render/icon_baker.h"

namespace kh {

std::shared_ptr<Sprite> IconBaker::Bake(GameObject&, int, const IconView&) { return nullptr; }

IconBaker& IconBaker::Current() {
  static IconBaker fallback;
  return current_ ? *current_ : fallback;
}

}  // namespace kh
