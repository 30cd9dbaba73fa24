#include "platform/ui/ui_system.h"

#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"

namespace kh {

void UiSystem::BeforeUpdate(Scene&) {
  Canvas::ForceUpdateCanvases();
  EventSystem* events = EventSystem::current();
  if (events && events->isActiveAndEnabled()) events->Process();
}

void UiSystem::OnPause(bool paused) {
  // A press held when the application left will never see its release.
  if (paused)
    if (EventSystem* events = EventSystem::current()) events->CancelPointer();
}

}  // namespace kh
