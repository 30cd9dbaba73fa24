#include "game/goals/goal_icon.h"

#include <algorithm>
#include <cmath>

#include "game/clues/clue_element.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/icon_baker.h"
#include "platform/render/texture.h"

namespace kh {

std::shared_ptr<Sprite> PlaceholderGoalIcon() {
  // A soft gold disc with a lighter rim: reads as "a found thing" at any size.
  static std::shared_ptr<Sprite> sprite = [] {
    constexpr int n = 96;
    auto tex = std::make_shared<Texture2D>(n, n);
    tex->name = "goal_icon_placeholder";
    const float c = (n - 1) * 0.5f;
    for (int y = 0; y < n; ++y) {
      for (int x = 0; x < n; ++x) {
        const float d = std::hypot(x - c, y - c) / c;
        const float edge = std::clamp((1.0f - d) * n * 0.25f, 0.0f, 1.0f);
        const float rim = std::clamp((d - 0.78f) * 8.0f, 0.0f, 1.0f);
        const float shade = 0.85f + 0.15f * (float(y) / n);
        const auto mix = [&](float a, float b) {
          return std::uint8_t(std::clamp((a + (b - a) * rim) * shade, 0.0f, 255.0f));
        };
        tex->SetPixel(x, y, {mix(246, 255), mix(190, 236), mix(70, 170), std::uint8_t(edge * 255)});
      }
    }
    tex->Apply();
    return Sprite::Create(tex, "goal_icon_placeholder");
  }();
  return sprite;
}

bool BakeGoalIcon(ClueElement& clue) {
  if (clue.icon) return true;
  // The baker draws the model whether or not it is shown: a clue found before a level was resumed
  // is already put away, and its slot still wants its picture.
  clue.icon = IconBaker::Current().Bake(*clue.gameObject(), kGoalIconPixels,
                                       RoomIconView(Camera::main()));
  return bool(clue.icon);
}

IconView RoomIconView(const Camera* roomCamera) {
  IconView view;
  if (!roomCamera) return view;
  // The icon is the clue as the room shows it: the same line of sight and the same lean, so the
  // picture in the slot is the one the player looks for.
  view.viewEuler = roomCamera->transform().eulerAngles();
  view.lean = roomCamera->heightLean();
  view.padding = 0.08f;
  return view;
}

std::shared_ptr<Sprite> GoalIconFor(const ClueElement* clue) {
  if (clue && clue->icon) return clue->icon;
  return PlaceholderGoalIcon();
}

}  // namespace kh
