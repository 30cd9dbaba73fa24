/*
 * Reads the player's raw presses for the tutorials, turns a screen point into the object hit
 * there, and brings up a pointing hand. A press over the UI is dropped before any ray is cast.
 */
#include "game/onboarding/tutorial_taps.h"

#include "game/effects/scale_pulse.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/ui/event_system.h"

namespace kh {

std::optional<glm::vec2> PressOnRoomThisFrame() {
  if (!Input::GetMouseButtonDown(0)) return std::nullopt;
  if (EventSystem* events = EventSystem::current()) {
    // A touch is checked by its own finger id; -1 stands for the mouse when no finger is down.
    const int pointer = Input::touchCount() > 0 ? Input::GetTouch(0).fingerId : -1;
    if (events->IsPointerOverGameObject(pointer)) return std::nullopt;
  }
  const glm::vec3 p = Input::mousePosition();
  return glm::vec2(p.x, p.y);
}

GameObject* ObjectUnder(const Camera& camera, glm::vec2 screen) {
  RaycastHit hit;
  if (!Physics::Raycast(camera.ScreenPointToRay(screen), hit)) return nullptr;
  return hit.gameObject();
}

void ShowHand(GameObject* hand) {
  if (!hand) return;
  hand->SetActive(true);
  if (auto* pulse = hand->GetComponent<ScalePulse>()) pulse->Play();
}

}  // namespace kh
