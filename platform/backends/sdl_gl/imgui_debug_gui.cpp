/*
 * Draws debug windows and labels through Dear ImGui. Window opens an ImGui window, runs the
 * content callback and closes it; Label and DragWindow act on the window whose callback is
 * running, held in current_. State kept per id carries the last rectangle and the drag request
 * from one call to the next. Calls belong between ImGui's NewFrame and Render.
 */
#include "platform/backends/sdl_gl/imgui_debug_gui.h"

#include <imgui.h>

#include <string>

namespace kh {

GuiRect ImGuiDebugGui::Window(int id, GuiRect rect, const std::string& title,
                              const std::function<void(int)>& content) {
  // A std::map reference stays valid when content opens further windows and adds entries.
  WindowState& st = windows_[id];
  // The caller hands back what we returned while the player drags; anything else is a move.
  if (!st.known || !(rect == st.last)) {
    ImGui::SetNextWindowPos(ImVec2(rect.x, rect.y), ImGuiCond_Always);
  }
  ImGui::SetNextWindowSize(ImVec2(rect.width, rect.height), ImGuiCond_Always);
  ImGuiWindowFlags flags = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                           ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollbar |
                           ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoFocusOnAppearing;
  if (title.empty()) flags |= ImGuiWindowFlags_NoTitleBar;
  // Flags are needed before content runs, so a drag request takes effect at the next call.
  if (!st.draggable) flags |= ImGuiWindowFlags_NoMove;
  ImVec4 bg(0.08f * tint_.r, 0.08f * tint_.g, 0.10f * tint_.b, 0.72f * tint_.a);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, bg);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 6.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, ImVec2(1, 1));
  // ImGui hides the text after ##, but it keeps windows with equal titles apart.
  std::string name = title + "##kh_window_" + std::to_string(id);
  ImGui::Begin(name.c_str(), nullptr, flags);
  // Saved so that after a nested window, labels go to the outer one again.
  WindowState* outer = current_;
  current_ = &st;
  st.dragRequested = false;
  if (content) content(id);
  ImVec2 pos = ImGui::GetWindowPos();
  ImGui::End();
  ImGui::PopStyleVar(4);
  ImGui::PopStyleColor();
  current_ = outer;
  st.draggable = st.dragRequested;
  st.known = true;
  st.last = {pos.x, pos.y, rect.width, rect.height};
  return st.last;
}

void ImGuiDebugGui::Label(GuiRect rect, const std::string& text, glm::vec4 color, float fontSize,
                          GuiAlign align) {
  if (!current_) return;
  if (font_) ImGui::PushFont(font_);
  float scale = fontSize / baseFontSize_;
  ImGui::SetWindowFontScale(scale);
  // Measured after scaling, so centring uses the drawn size: 60-wide text in a 100-wide rect moves
  // 20 right.
  ImVec2 size = ImGui::CalcTextSize(text.c_str());
  ImVec2 at(rect.x, rect.y);
  if (align == GuiAlign::Center) {
    at.x += (rect.width - size.x) * 0.5f;
    at.y += (rect.height - size.y) * 0.5f;
  }
  ImGui::SetCursorPos(at);
  glm::vec4 c = color * tint_;
  ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(c.r, c.g, c.b, c.a));
  ImGui::TextUnformatted(text.c_str());
  ImGui::PopStyleColor();
  // ImGui keeps this scale per window, so it would carry over to later text.
  ImGui::SetWindowFontScale(1.0f);
  if (font_) ImGui::PopFont();
}

void ImGuiDebugGui::DragWindow(GuiRect) {
  // ImGui drags a movable window from any empty part of it, which covers any area given here.
  if (current_) current_->dragRequested = true;
}

}  // namespace kh
