#include "platform/fx/trail_renderer.h"

namespace kh {

void TrailRenderer::LateUpdate() {}

}  // namespace kh
