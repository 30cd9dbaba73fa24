// The picture a found clue shows in its goal slot: the clue's own icon (rendered from its model
// by the level's builder), or a neutral placeholder where none was made (a headless run draws
// no icons).
#pragma once

#include <memory>

namespace kh {

class ClueElement;
class Sprite;

std::shared_ptr<Sprite> GoalIconFor(const ClueElement* clue);
std::shared_ptr<Sprite> PlaceholderGoalIcon();

}  // namespace kh
