/*
 * Holds one loading indicator across scene reloads: the first to wake stays, a later one destroys
 * its own object, and closing needs an animator set.
 */
#include "game/core/load_manager.h"

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace kh {

void LoadManager::showLoading() {
  if (loadingAnim) loadingAnim->SetTrigger("Close");
}

void LoadManager::Awake() {
  if (instance && instance != this) {
    scene().Destroy(gameObject());
    return;
  }
  instance = this;
  scene().DontDestroyOnLoad(gameObject());
}

void LoadManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

}  // namespace kh
