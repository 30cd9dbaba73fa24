// What the tutorials need to know about the player's presses on the room: where one went down
// this frame, and what it hit. They watch presses themselves, beside the tap detection, because a
// press they refuse still tells them the player is trying something else. Also their pointing
// hand's appearance.
#pragma once

#include <optional>

#include <glm/vec2.hpp>

namespace kh {

class Camera;
class GameObject;

// Engine pixels of a primary press that went down on the room this frame (not on the UI).
std::optional<glm::vec2> PressOnRoomThisFrame();
// The object the nearest collider under that screen point belongs to, through the camera.
GameObject* ObjectUnder(const Camera& camera, glm::vec2 screen);

// Shows a tutorial's pointing hand and starts its gentle press-like pulse (when it has one).
void ShowHand(GameObject* hand);

// Presses a tutorial refuses (off its target) before it steps aside and hands the room back.
constexpr int kRefusedPressesBeforeLettingGo = 3;

}  // namespace kh
