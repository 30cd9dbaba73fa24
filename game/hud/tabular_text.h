// Draws a label's text one character to a cell of fixed width, so the digits of a countdown do
// not shift as they change ("02:44" stays as wide as "02:11"). The label keeps its text (the
// report and the HUD code read and write it there) and is itself drawn see-through; the cells
// take its size, weight and colour.
#pragma once

#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace kh {

class Label;

class TabularText : public Component {
 public:
  Handle<Label> source;
  float digitWidth = 0.62f;      // cell width of a digit, in font sizes
  float separatorWidth = 0.34f;  // of ':' and other narrow marks

  // Builds or refreshes the cells now (done every frame the text or colour changes).
  void Refresh();
  std::string shown() const { return shown_; }

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  std::vector<Handle<Label>> cells_;
  std::string shown_;
  glm::vec4 color_{-1.0f};
  float size_ = -1.0f;
};

}  // namespace kh
