// A findable object of a level: what the clue list says about it, the icon that flies into the
// goals bar, whether it belongs to the set in play, and its collection when it is found.
#pragma once

#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"

namespace kh {

class BreakableObject;
class GameObject;
class InteractiveObject;
class ScalePulse;
class Sprite;

class ClueElement : public Component {
 public:
  // Each axis of a clue's box collider grows by this factor when the clue starts, so small
  // things are easier to tap.
  static constexpr float kTapAreaGrowth = 1.55f;

  std::string clueName;  // the object's name, taken at start; rows of the list carry it too
  std::string clueDescription;
  std::shared_ptr<Sprite> icon;
  bool isTarget = false;  // in the set in play; only targets can be found by tapping
  bool found = false;
  Handle<BreakableObject> breakableObject;  // the container hiding this clue, if any
  Handle<InteractiveObject> openableObject;  // the drawer, door or lid it lies in, if any
  Handle<GameObject> glowEffect;
  // Per-clue actions of the level, raised when the clue is collected.
  Event<> onCollected;
  // Raised for every collected clue, after the manager has counted it.
  static inline Event<ClueElement*> OnAnyClueCollected;

  // Pulses the clue (when it has a ScalePulse) and shows its glow.
  void StartHighlight();
  // Collects the clue, at most once: container told, manager told, object hidden, listeners
  // informed, in that order.
  void ClueDetected();
  // Shut in a closed openable or an unbroken container: no tap may reach it, however far its
  // grown tap area reaches.
  bool IsShutIn() const;

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  Handle<ScalePulse> _scalePulse;
};

}  // namespace kh
