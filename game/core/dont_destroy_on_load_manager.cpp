/*
 * Makes the first copy to wake the shared instance and keeps it across scene reloads, while a
 * later copy destroys its own object.
 */
#include "game/core/dont_destroy_on_load_manager.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace kh {

void DontDestroyOnLoadManager::Awake() {
  if (instance && instance != this) {
    scene().Destroy(gameObject());
    return;
  }
  instance = this;
  scene().DontDestroyOnLoad(gameObject());
}

void DontDestroyOnLoadManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

}  // namespace kh
