// A line in the clue list while it has nothing to show: between two sets, after the last rows
// have slid away and before the next ones come up, the list says that more clues are coming
// instead of standing empty.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace kh {

class GameObject;
class RectTransform;

class ClueListCaption : public Component {
 public:
  Handle<RectTransform> rows;  // the list's rows
  Handle<GameObject> caption;  // shown while no row is
  bool showing() const;

 protected:
  void LateUpdate() override;
};

}  // namespace kh
