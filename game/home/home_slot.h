// One room card of the home page: the level's number, the room's name and a small picture of the
// room, in one of three looks (the next level to play, a later level, a level that opens a new
// room) plus the "completed" overlay. The card only switches its looks and writes its texts; which
// look each card gets, and every animation between looks, belong to the home page.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace kh {

class CanvasGroup;
class Image;
class Label;
class Sprite;

class homeSlot : public Component {
 public:
  // The looks, passed as plain integers by the home page.
  static constexpr int kActive = 0;
  static constexpr int kNotActive = 1;
  static constexpr int kNewRoom = 2;

  std::vector<Handle<Label>> lvlText;  // every label that shows the level number
  Handle<CanvasGroup> active;          // the next level to play (a normal level)
  Handle<CanvasGroup> notActive;       // a later, not yet reachable normal level
  Handle<CanvasGroup> newRoom;         // a level that opens a new room
  Handle<CanvasGroup> Done;            // the "completed" overlay
  Handle<Image> newRoomBg;             // background of the new-room look
  bool hardLevel = false;              // set once the card takes the new-room look
  std::shared_ptr<Sprite> locked;      // new-room background of a later level
  std::shared_ptr<Sprite> current;     // new-room background of the next level
  std::shared_ptr<Sprite> complete;

  // The room the card stands for: its name and its picture, darkened while the room is not
  // reached yet.
  std::vector<Handle<Label>> titleText;
  std::vector<Handle<Image>> picture;
  Handle<Label> levelCaption;  // "LEVEL 5"
  // The caption's colour on the light looks, and on the new room's darker and golden cards,
  // where the light looks' muted colour would all but vanish.
  glm::vec4 captionColor{0.64f, 0.55f, 0.47f, 1.0f};
  glm::vec4 newRoomCaptionColor{0.38f, 0.27f, 0.2f, 1.0f};

  void setLevelAndState(int _lvl, int state, bool isActiveLevel);
  void SetForLevelComplete(int level);
  // Names the room and shows its picture (null keeps the picture the card has).
  void SetRoom(const std::string& title, std::shared_ptr<Sprite> sprite, bool reached);

  int level() const { return level_; }
  int state() const { return state_; }
  bool completed() const { return completed_; }
  const std::string& title() const { return title_; }
  // "completed", "active", "notActive", "newRoom", or "none" for a state outside the three.
  std::string LookName() const;

 private:
  int level_ = 0;
  int state_ = -1;
  bool completed_ = false;
  std::string title_;
};

}  // namespace kh
