// What the home page asks of the list of levels, without reaching up into the game flow: whether
// a level opens a new room, and which room a level number shows. The game controller answers.
#pragma once

#include <string>

namespace kh {

struct Prefab;

class HomeRooms {
 public:
  struct Room {
    int templateIndex = -1;          // -1: no room for that level
    std::string title;               // the room's name
    const Prefab* prefab = nullptr;  // to take the room's picture; lives as long as the answerer
  };

  virtual ~HomeRooms() = default;
  // Whether the template at this index carries an unlock sequence; false outside the list.
  virtual bool IsLockLevel(int currLevel) const = 0;
  // The room level number n is (or was, or will be) played in.
  virtual Room RoomForLevel(int levelNumber) = 0;

  // The answerer of the scene in play; null when there is none.
  static inline HomeRooms* current = nullptr;
};

}  // namespace kh
