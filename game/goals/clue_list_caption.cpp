#include "game/goals/clue_list_caption.h"

#include "game/clues/clue_manager.h"
#include "game/core/main_controller.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace kh {

bool ClueListCaption::showing() const { return caption && caption->activeSelf(); }

void ClueListCaption::LateUpdate() {
  if (!caption) return;
  ClueManager* manager = ClueManager::Instance;
  bool wanted = manager && manager->initialized() &&
                manager->cluesCounter() < manager->totalClues() &&
                MainController::CurrentState() == GameState::Gameplay;
  if (wanted && rows) {
    // A row counts while any of it can be seen (its content fades in and out as it comes and goes).
    for (Transform* child : rows->transform().children()) {
      GameObject* row = child->gameObject();
      if (!row->activeInHierarchy()) continue;
      Transform* content = row->transform().Find("Content");
      if (CanvasGroup::StateAt(content ? content->gameObject() : row).alpha > 0.05f) {
        wanted = false;
        break;
      }
    }
  }
  if (caption->activeSelf() != wanted) caption->SetActive(wanted);
}

}  // namespace kh
