/*
 * Lays a label's text out in a centred row of child labels, one character each. LateUpdate
 * compares the source with the values cached at the last Refresh and rebuilds on a difference, so
 * writers just set the source label.
 */
#include "game/hud/tabular_text.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/font.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace kh {

void TabularText::Start() { Refresh(); }

void TabularText::LateUpdate() {
  if (!source) return;
  // Alpha other than zero means that some code has written the colour again; Refresh then takes
  // the new tint and hides the source once more.
  if (source->text != shown_ || source->fontSize != size_ || source->color.a != 0.0f ||
      glm::vec3(source->color) != glm::vec3(color_))
    Refresh();
}

void TabularText::Refresh() {
  Label* label = source.get();
  if (!label) return;
  const std::string text = label->text;
  // The label stays where the code reads it but is not seen; its colour's tint goes to the cells.
  color_ = glm::vec4(glm::vec3(label->color), 1.0f);
  label->color.a = 0.0f;
  size_ = label->fontSize;
  shown_ = text;

  auto* rect = label->gameObject()->GetComponent<RectTransform>();
  if (!rect) return;
  // Cells are only ever added. Spare ones are switched off below and reused when the text grows
  // again.
  while (cells_.size() < text.size()) {
    GameObject* cell = scene().CreateObject("Cell", &label->transform());
    auto* r = cell->AddComponent<RectTransform>();
    r->SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
    auto* l = cell->AddComponent<Label>();
    l->raycastTarget = false;
    l->wrap = false;
    cells_.push_back(l);
  }
  // Every digit gets the cell of the widest digit, so the digits never shift nor spill over.
  float digit = digitWidth * size_;
  if (std::shared_ptr<Font> font = label->resolvedFont()) {
    TextStyle st = label->MakeStyle();
    st.fontSize = size_;
    for (char d = '0'; d <= '9'; ++d) digit = std::max(digit, font->Measure(std::string(1, d), 0.0f, st).x);
  }
  auto width = [&](char c) { return c >= '0' && c <= '9' ? digit : separatorWidth * size_; };
  float total = 0.0f;
  for (char c : text) total += width(c);
  // Starts at the left end of a centred row. With digits 62 wide and separators 34, "02:44" totals
  // 282, so x starts at -141 and the first cell's centre is at -110.
  float x = -total * 0.5f;
  for (size_t i = 0; i < cells_.size(); ++i) {
    Label* cell = cells_[i].get();
    if (!cell) continue;
    const bool used = i < text.size();
    cell->gameObject()->SetActive(used);
    if (!used) continue;
    const float w = width(text[i]);
    auto* r = cell->gameObject()->GetComponent<RectTransform>();
    r->Set({0.5f, 0.0f}, {0.5f, 1.0f}, {w, 0.0f}, {x + w * 0.5f, 0.0f});
    cell->text = std::string(1, text[i]);
    cell->fontSize = size_;
    cell->bold = label->bold;
    cell->font = label->font;
    cell->color = color_;
    cell->alignment = TextAlignment::Center;
    x += w;
  }
}

}  // namespace kh
