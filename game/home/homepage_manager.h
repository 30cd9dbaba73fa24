// The home page shown between levels: a scrollable column of room cards of the current hotel (the
// level just completed, the level about to be played and the ones after it), the hotel banner,
// an entry animation (the column slides in, the completed card shrinks into its done look, the
// next card pops, confetti falls) and Play, which closes the page and starts the level already
// placed behind it by writing Loaded. Reached through the generic singleton Instance().
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "game/core/generic_singleton_class.h"
#include "game/home/home_rooms.h"
#include "platform/core/handle.h"

namespace kh {

class GameObject;
class Label;
class Mask;
class RectTransform;
class ScrollRect;
class homeSlot;

// What the banner above the column says before a level.
struct HotelBanner {
  enum class Kind { None, Teaser, Unlocked };
  Kind kind = Kind::None;
  int level = 0;     // the level at which the next (or the just unlocked) hotel opens
  std::string text;  // "Level 8 - New Hotel", "NEW HOTEL UNLOCKED!", empty for none
};

class HomepageManager : public GenericSingletonClass<HomepageManager> {
 public:
  static constexpr int kUnlockedBanner = 0;  // index in unlocksThings
  static constexpr int kTeaserBanner = 3;
  static constexpr float kEntryShift = 265.0f;  // canvas units the column starts above its place

  Handle<GameObject> HOMEObject;  // the whole page; shown on open, hidden after Play
  std::vector<Handle<homeSlot>> homeSlots;  // the level about to be played (0) and the next ones
  // Banner objects, each with its label as first child and its image as second child.
  std::vector<Handle<GameObject>> unlocksThings;
  Handle<GameObject> lockObject;  // the lock over the next hotel; hidden once it is unlocked
  Handle<ScrollRect> homeScrollView;
  Handle<RectTransform> homeContent;
  Handle<homeSlot> lastOne;  // the card of the level just completed
  Handle<Mask> viewPortMask;
  Handle<GameObject> confetti;
  Handle<Label> hotelTitle;  // names the hotel the column belongs to
  int _currLevel = 0;        // the level just completed
  bool played = false;       // set by the first Play press
  bool onCoinLevel = false;

  // Rooms per hotel map, in map order: where the banners' hotels open.
  std::vector<int> newMapLevels;

  // Opens the page for level l, the level about to be played. A scene without a page starts the
  // level at once, so play is never stuck behind a page that does not exist.
  void InitializeHomePage(int l);
  void On_PlayButtonPress();
  void incrementCoin();

  // The banner before level l. A hotel opens at the level after the rooms of all maps before it:
  // with maps of 7 and 9 rooms the second hotel opens at level 8. Until then the teaser names
  // that level; before it the unlocked banner shows; after the last hotel opened there is none.
  static HotelBanner BannerFor(int l, const std::vector<int>& newMapLevels);
  // The 1-based hotel map level l belongs to (the last one past the end of the maps).
  static int HotelOf(int l, const std::vector<int>& newMapLevels);

  const HotelBanner& banner() const { return banner_; }
  bool entryAnimating() const { return entryAnimating_; }

 private:
  void setHomeSlot(int onLvl);
  void setUnlockThing();
  void ShowRoom(homeSlot& card, int levelNumber, bool reached);
  Routine NextAnimation();
  Routine MoveToAnchorPos(Handle<RectTransform> rect, glm::vec2 targetPos, float duration,
                          float delay);
  Routine viewPortChange();
  Routine play();
  Routine TakeRoomPictures();

  struct PendingPicture {
    Handle<homeSlot> card;
    const Prefab* prefab = nullptr;
    bool reached = false;
    HomeRooms* owner = nullptr;  // the prefab lives as long as the rooms' answerer
  };
  std::vector<PendingPicture> pendingPictures_;

  HotelBanner banner_;
  bool entryAnimating_ = false;
};

}  // namespace kh
