/*
 * Bakes a top-down picture of a room prefab on the first request and hands out the shared copy
 * afterwards. The cache is keyed by prefab name alone, so two prefabs with the same name share one
 * picture until Clear is called.
 */
#include "game/home/room_pictures.h"

#include <map>

#include "game/clues/level.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/camera.h"
#include "platform/render/icon_baker.h"
#include "platform/render/texture.h"

namespace kh {
namespace {

std::map<std::string, std::shared_ptr<Sprite>>& Cache() {
  static std::map<std::string, std::shared_ptr<Sprite>> pictures;
  return pictures;
}

// The start view shows the middle of a portrait screen: a square as wide as that view.
constexpr float kPortraitAspect = 9.0f / 16.0f;

}  // namespace

std::shared_ptr<Sprite> RoomPictures::For(Scene& scene, const Prefab& prefab) {
  if (!IconBaker::Available() || !prefab.build) return nullptr;
  auto& cache = Cache();
  if (auto it = cache.find(prefab.name); it != cache.end()) return it->second;

  GameObject* holder = scene.CreateObject("RoomPicture");
  // Switched off before the room is built beneath it; in the other order the room's components
  // would wake.
  holder->SetActive(false);
  GameObject* room = scene.Instantiate(prefab, &holder->transform());
  std::shared_ptr<Sprite> sprite;
  if (room) {
    IconView view;
    view.viewEuler = {90.0f, 0.0f, 0.0f};
    view.fixedFrame = true;
    float size = 5.35f;
    glm::vec3 centre{0.0f};
    if (Level* level = room->GetComponentInChildren<Level>(true)) {
      size = level->cameraSize;
      if (level->cameraPos) centre = level->cameraPos->position();
      view.heightLean = HeightLeanAt(level->cameraPitch);
      view.lean = HeightLeanAt(level->cameraPitch);  // the room as its own camera shows it
    }
    centre.y = 0.0f;
    view.frameCentre = centre;
    // The default size of 5.35 gives a half side of 5.35 * 9 / 16, about 3.01.
    view.frameHalfSize = size * kPortraitAspect;
    sprite = IconBaker::Current().Bake(*room, kPixels, view);
  }
  scene.Destroy(holder);
  // A null result is stored too, so a room that gave no picture is not built again on the next
  // request.
  cache[prefab.name] = sprite;
  return sprite;
}

void RoomPictures::Clear() { Cache().clear(); }

}  // namespace kh
