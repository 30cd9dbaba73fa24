// A tiny immediate-mode developer GUI (windows, labels, drag areas) for overlays drawn from
// Component::OnGUI. The window back end draws it; without one every call is a harmless no-op
// (a window's content still runs, so overlay code behaves the same headless).
// Rectangles here are screen pixels with the origin at the TOP-left, as such GUIs measure them.
#pragma once

#include <functional>
#include <string>

#include <glm/vec4.hpp>

namespace kh {

struct GuiRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const GuiRect&) const = default;
};

enum class GuiAlign { TopLeft, Center };

// What a back end implements; the game talks to DebugGui below.
class DebugGuiBackend {
 public:
  virtual ~DebugGuiBackend() = default;
  virtual GuiRect Window(int id, GuiRect rect, const std::string& title,
                         const std::function<void(int)>& content) = 0;
  virtual void Label(GuiRect rect, const std::string& text, glm::vec4 color, float fontSize,
                     GuiAlign align) = 0;
  virtual void DragWindow(GuiRect area) = 0;
  virtual void SetColor(glm::vec4 tint) = 0;
};

class DebugGui {
 public:
  // Draws window `id` at rect and runs content inside it; returns the rectangle after this
  // frame's dragging, which the caller keeps and passes back next frame.
  static GuiRect Window(int id, GuiRect rect, const std::function<void(int id)>& content,
                        const std::string& title = "");
  // Text inside the current window; rect is relative to the window's top-left.
  static void Label(GuiRect rect, const std::string& text, glm::vec4 color = glm::vec4(1.0f),
                    float fontSize = 14.0f, GuiAlign align = GuiAlign::Center);
  // Inside a window: pressing within area (window-relative) drags the window.
  static void DragWindow(GuiRect area);
  // Tint multiplied into everything drawn after it (windows and text), white to reset.
  static void SetColor(glm::vec4 tint);
  static glm::vec4 color() { return tint_; }

  static void SetBackend(DebugGuiBackend* backend) { backend_ = backend; }
  static DebugGuiBackend* backend() { return backend_; }

 private:
  static inline DebugGuiBackend* backend_ = nullptr;
  static inline glm::vec4 tint_{1.0f};
};

}  // namespace kh
