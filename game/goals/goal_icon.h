// The picture a found clue shows in its goal slot: the clue's own icon, rendered from its model
// while it still stands in the room, or a neutral placeholder where none could be made (a
// headless run draws nothing).
#pragma once

#include <memory>

#include "platform/render/icon_baker.h"

namespace kh {

class Camera;
class ClueElement;
class Sprite;

// Square size of a baked icon, in pixels.
constexpr int kGoalIconPixels = 160;

// Renders the clue's model into its icon when it has none; false where nothing could be drawn
// (no renderer, or the clue already left the room).
bool BakeGoalIcon(ClueElement& clue);
std::shared_ptr<Sprite> GoalIconFor(const ClueElement* clue);
// How an icon is drawn to match the room: from the room camera's direction and pitch (the
// baker's own three-quarter view when there is no camera).
IconView RoomIconView(const Camera* roomCamera);
std::shared_ptr<Sprite> PlaceholderGoalIcon();

}  // namespace kh
