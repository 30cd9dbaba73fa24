// The clue panel's own pictures, drawn in code at start-up: the check box (empty and ticked),
// the fold chevron, the hint pointer and a four-point sparkle. The check boxes carry their own
// colours; the others are white, to be tinted.
#pragma once

#include <memory>

namespace kh {

class Sprite;

std::shared_ptr<Sprite> CheckboxEmptySprite();
std::shared_ptr<Sprite> CheckboxTickedSprite();
// Points down (the panel folds down); turned half a turn it points up.
std::shared_ptr<Sprite> ChevronSprite();
// Points left, at the row it sits on.
std::shared_ptr<Sprite> HintPointerSprite();
std::shared_ptr<Sprite> SparkleSprite();
// A soft square with rounded corners for confetti pieces.
std::shared_ptr<Sprite> ConfettiSprite();

}  // namespace kh
