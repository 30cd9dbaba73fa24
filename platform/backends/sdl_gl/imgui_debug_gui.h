// The developer GUI drawn with Dear ImGui: small windows with labels, dragged with the mouse.
// Done: windows at a given place and size, titles, tinting, labels with size and alignment, drag
// areas (without one a window stays put). Not done: buttons, text fields, layouts.
#pragma once

#include <map>

#include "platform/debug_gui.h"

struct ImFont;

namespace kh {

class ImGuiDebugGui : public DebugGuiBackend {
 public:
  // baseFontSize: the pixel size the atlas font was loaded at.
  ImGuiDebugGui(ImFont* font, float baseFontSize) : font_(font), baseFontSize_(baseFontSize) {}
  GuiRect Window(int id, GuiRect rect, const std::string& title,
                 const std::function<void(int)>& content) override;
  void Label(GuiRect rect, const std::string& text, glm::vec4 color, float fontSize,
             GuiAlign align) override;
  void DragWindow(GuiRect area) override;
  void SetColor(glm::vec4 tint) override { tint_ = tint; }

 private:
  struct WindowState {
    GuiRect last;
    bool known = false;
    bool draggable = false;
    bool dragRequested = false;
  };
  std::map<int, WindowState> windows_;
  WindowState* current_ = nullptr;
  ImFont* font_;
  float baseFontSize_;
  glm::vec4 tint_{1.0f};
};

}  // namespace kh
