/*
 * Keeps the highlight on the first clue of an ordered list that is still active. Start lights it,
 * and a collection announced by any clue, in the list or not, walks the list again from the front.
 * Winning the level deletes the stored key.
 */
#include "game/onboarding/sequence_highlighter.h"

#include "game/clues/clue_element.h"
#include "game/core/main_controller.h"
#include "platform/core/game_object.h"
#include "platform/store/key_value_store.h"

namespace kh {

void SequenceHighlighter::OnEnable() {
  clueListener_ = ClueElement::OnAnyClueCollected.Add([this](ClueElement* clue) { HandleClueCollected(clue); });
  stateListener_ = MainController::Subscribe(
      *this, [this](GameState n, GameState o) { GameManager_GameStateChanged(n, o); });
}

void SequenceHighlighter::OnDisable() {
  ClueElement::OnAnyClueCollected.Remove(clueListener_);
  clueListener_ = 0;
  MainController::Unsubscribe(stateListener_);
}

void SequenceHighlighter::Start() { HighlightFirstFound(); }

ClueElement* SequenceHighlighter::HighlightFirstFound() {
  // The clue's own flag: a collected clue hides its object, so the walk passes over it.
  for (const Handle<ClueElement>& clue : clueElements) {
    // With A and B inactive in a list A, B, C, the walk lights C; an empty handle is skipped too,
    // and a list with none left returns null.
    if (!clue || !clue->gameObject()->activeSelf()) continue;
    clue->StartHighlight();
    return clue.get();
  }
  return nullptr;
}

void SequenceHighlighter::HandleClueCollected(ClueElement*) { HighlightFirstFound(); }

void SequenceHighlighter::GameManager_GameStateChanged(GameState newState, GameState) {
  if (newState == GameState::Levelwin) PlayerPrefs::DeleteKey(INDEX_KEY);
}

}  // namespace kh
