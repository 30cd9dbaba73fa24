// Puts a level's unlock sequence into its room, from the level file's description: the dark
// overlays over the room, the lock (its open face a hidden child), the caption drawn as a picture
// lying over the room, the confetti with the unlock sound, and the camera's marker. The Level
// gets the sequence's object and routine.
#pragma once

#include <memory>
#include <string>

#include <glm/vec4.hpp>

namespace kh {

class GameObject;
class Level;
class Sprite;
struct AudioClip;
struct UnlockSequenceSpec;

void AddLevelUnlockSystem(GameObject& root, const UnlockSequenceSpec& sequence, Level& level,
                          std::shared_ptr<AudioClip> sound);

// A line of text rasterised into a sprite (bold, centred, with a soft dark outline so it reads
// over any floor); pixelsPerUnit makes it `worldHeight` tall in the room.
std::shared_ptr<Sprite> TextSprite(const std::string& text, float pixelHeight, glm::vec4 color,
                                   float worldHeight);

}  // namespace kh
