#include "game/clues/clue_element.h"

#include "game/clues/clue_manager.h"
#include "game/effects/scale_pulse.h"
#include "game/interaction/breakable_object.h"
#include "game/interaction/interactive_object.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics.h"

namespace kh {

void ClueElement::Start() {
  clueName = gameObject()->name();
  if (auto* box = gameObject()->GetComponent<BoxCollider>()) box->size *= kTapAreaGrowth;
}

void ClueElement::OnEnable() { _scalePulse = gameObject()->GetComponent<ScalePulse>(); }

void ClueElement::StartHighlight() {
  if (_scalePulse) _scalePulse->Play();
  if (glowEffect) glowEffect->SetActive(true);
}

bool ClueElement::IsShutIn() const {
  if (const BreakableObject* box = breakableObject.get(); box && !box->isBroken) return true;
  // A breakable-mode openable only marks its object: it has no lid to keep anything in.
  const InteractiveObject* openable = openableObject.get();
  return openable && !openable->isOpen && !openable->IsBreakable();
}

void ClueElement::ClueDetected() {
  if (found) return;
  found = true;
  if (breakableObject) breakableObject->BreakOnHint();
  // The manager sees the object still active and in place: it puffs smoke where the clue was.
  if (ClueManager::Instance) ClueManager::Instance->MarkClueAsFound(this, transform().position());
  gameObject()->SetActive(false);
  try {
    onCollected.Raise();
  } catch (...) {
    // A level's own action failing must not keep the game from hearing of the find.
  }
  try {
    OnAnyClueCollected.Raise(this);
  } catch (...) {
  }
}

}  // namespace kh
