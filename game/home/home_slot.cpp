/*
 * Dresses one level card by raising and lowering the alpha of its canvas groups, one group for
 * each look. setLevelAndState lowers them all and raises the one for the state, while
 * SetForLevelComplete raises the completed look on top. Because setLevelAndState also drops the
 * completed mark, it has to come before SetForLevelComplete on a completed card. SetRoom fills in
 * title and picture independently of both.
 */
#include "game/home/home_slot.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace kh {
namespace {

void SetAlpha(const Handle<CanvasGroup>& group, float alpha) {
  if (group) group->alpha = alpha;
}

// A room not yet reached shows through a dusk: the picture keeps its shapes but loses its light.
constexpr glm::vec4 kReached{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kNotReached{0.36f, 0.36f, 0.42f, 1.0f};

}  // namespace

void homeSlot::setLevelAndState(int _lvl, int state, bool isActiveLevel) {
  // Clearing every look first lets a card be set again; a state outside the cases below leaves
  // them all at zero.
  SetAlpha(active, 0.0f);
  SetAlpha(notActive, 0.0f);
  SetAlpha(newRoom, 0.0f);
  SetAlpha(Done, 0.0f);
  completed_ = false;
  Log::Info("STATE ..");
  level_ = _lvl;
  state_ = state;
  for (const Handle<Label>& label : lvlText)
    if (label) label->text = std::to_string(_lvl);
  if (levelCaption) {
    levelCaption->text = "LEVEL " + std::to_string(_lvl);
    levelCaption->color = state == kNewRoom ? newRoomCaptionColor : captionColor;
  }
  switch (state) {
    case kNewRoom:
      SetAlpha(newRoom, 1.0f);
      if (newRoom) newRoom->gameObject()->transform().localScale = glm::vec3(0.9f);
      hardLevel = true;
      break;
    case kNotActive:
      SetAlpha(notActive, 1.0f);
      Log::Info("NOT ACTIVE" + gameObject()->name());
      break;
    case kActive:
      SetAlpha(active, 1.0f);
      Log::Info("ACTIVE" + gameObject()->name());
      break;
    default:
      break;
  }
  // Chosen by isActiveLevel alone, so a kNewRoom card can get either sprite.
  if (newRoomBg) newRoomBg->sprite = isActiveLevel ? current : locked;
}

void homeSlot::SetForLevelComplete(int level) {
  SetAlpha(Done, 1.0f);
  completed_ = true;
  level_ = level;
  for (const Handle<Label>& label : lvlText)
    if (label) label->text = std::to_string(level);
  if (levelCaption) {
    levelCaption->text = "LEVEL " + std::to_string(level);
    levelCaption->color = captionColor;
  }
}

void homeSlot::SetRoom(const std::string& title, std::shared_ptr<Sprite> sprite, bool reached) {
  title_ = title;
  for (const Handle<Label>& label : titleText)
    if (label) label->text = title;
  for (const Handle<Image>& image : picture) {
    if (!image) continue;
    // A null sprite keeps the earlier picture, yet the tint below still follows reached.
    if (sprite) image->sprite = sprite;
    image->color = reached ? kReached : kNotReached;
  }
}

std::string homeSlot::LookName() const {
  // Checked first because SetForLevelComplete leaves state_ alone: a kActive card then completed
  // gives "completed", not "active".
  if (completed_) return "completed";
  switch (state_) {
    case kActive: return "active";
    case kNotActive: return "notActive";
    case kNewRoom: return "newRoom";
    default: return "none";
  }
}

}  // namespace kh
