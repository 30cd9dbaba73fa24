/*
 * Static front that passes each call to the installed back end, and still runs window content when
 * there is none.
 */
#include "platform/debug_gui.h"

namespace kh {

GuiRect DebugGui::Window(int id, GuiRect rect, const std::function<void(int)>& content,
                         const std::string& title) {
  if (backend_) return backend_->Window(id, rect, title, content);
  if (content) content(id);
  return rect;
}

void DebugGui::Label(GuiRect rect, const std::string& text, glm::vec4 color, float fontSize,
                     GuiAlign align) {
  if (backend_) backend_->Label(rect, text, color, fontSize, align);
}

void DebugGui::DragWindow(GuiRect area) {
  if (backend_) backend_->DragWindow(area);
}

void DebugGui::SetColor(glm::vec4 tint) {
  // Kept here as well, so color() reports the current tint even without a back end.
  tint_ = tint;
  if (backend_) backend_->SetColor(tint);
}

}  // namespace kh
