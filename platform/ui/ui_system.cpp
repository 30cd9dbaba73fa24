#include "platform/ui/ui_system.h"

#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"

namespace kh {

void UiSystem::BeforeUpdate(Scene&) {
  Canvas::ForceUpdateCanvases();
  EventSystem* events = EventSystem::current();
  if (events && events->isActiveAndEnabled()) events->Process();
}

}  // namespace kh
