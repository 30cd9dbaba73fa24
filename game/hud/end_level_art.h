// The pictures of the end of a level, drawn in code at first use in the game's soft, rounded
// look: the hotel at the end of the progress bar, the stopwatch of the time-added panel and the
// keyhole on the loading doors. The hotel and the stopwatch carry their own colours; the keyhole
// is white, to be tinted.
#pragma once

#include <memory>

namespace kh {

class Sprite;

std::shared_ptr<Sprite> HotelSprite();
std::shared_ptr<Sprite> StopwatchSprite();
std::shared_ptr<Sprite> KeyholeSprite();
// A soft white ray fan for behind a title or an icon, to be tinted and turned.
std::shared_ptr<Sprite> RaysSprite();

}  // namespace kh
